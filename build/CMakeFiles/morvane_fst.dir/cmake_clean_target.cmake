file(REMOVE_RECURSE
  "libmorvane_fst.a"
)
