# Empty compiler generated dependencies file for morvane_generator.
# This may be replaced when dependencies are built.
