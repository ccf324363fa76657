# Empty dependencies file for morvane_fst.
# This may be replaced when dependencies are built.
