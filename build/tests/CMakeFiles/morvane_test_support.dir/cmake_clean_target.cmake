file(REMOVE_RECURSE
  "libmorvane_test_support.a"
)
