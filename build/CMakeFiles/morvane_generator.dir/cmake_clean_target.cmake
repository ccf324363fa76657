file(REMOVE_RECURSE
  "libmorvane_generator.a"
)
