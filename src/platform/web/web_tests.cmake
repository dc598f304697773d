# Under Node every run of a test program starts Node and compiles the whole program again,
# which costs more than most single cases: each program is one CTest test here, and its
# cases are listed in its own output.
function(gtest_discover_tests target)
  add_test(NAME web.${target} COMMAND ${target})
  set_tests_properties(web.${target} PROPERTIES TIMEOUT 300)
endfunction()

