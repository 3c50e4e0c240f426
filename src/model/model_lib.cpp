// Library of the model folder.
