# Empty dependencies file for morvane_test_support.
# This may be replaced when dependencies are built.
