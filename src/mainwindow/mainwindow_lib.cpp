// Library of the mainwindow folder.
