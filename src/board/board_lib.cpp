// Library of the board folder.
