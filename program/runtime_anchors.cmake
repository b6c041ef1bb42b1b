# Writes what a program must give the host modules it loads, from the modules' undefined symbols:
# - DYNAMIC_LIST: the list of the symbols the program exports (ld's --dynamic-list), those names
#   alone. Exporting everything would also lend the C++ runtime's internals (its locale and
#   stream state) to any shared libstdc++ a system library brings in later, such as a GL driver's.
# - OUTPUT, when ARCHIVES are given: the linker script that keeps in a program carrying its own
#   C++ runtime every runtime symbol the modules take from it, those the static runtime archives
#   define, one EXTERN each (a program that makes no threads would otherwise leave std::thread
#   out, and a module would then fail to load).
#   cmake -DNM=nm "-DMODULES=a.so;b.so" -DDYNAMIC_LIST=exports.list
#         ["-DARCHIVES=libstdc++.a;libgcc_eh.a" -DOUTPUT=anchors.ld] -P runtime_anchors.cmake
cmake_minimum_required(VERSION 3.25)

function(symbol_names result)
  execute_process(COMMAND ${NM} ${ARGN} OUTPUT_VARIABLE listing RESULT_VARIABLE status
                  ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} ${ARGN} failed (status ${status})")
  endif()
  string(REGEX MATCHALL "(^|\n)[^ \n:]+ " names "${listing}")
  list(TRANSFORM names REPLACE "[\n ]" "")
  list(TRANSFORM names REPLACE "@.*" "")
  list(REMOVE_DUPLICATES names)
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# write_if_changed FILE TEXT: leaves FILE alone when it says TEXT already, so nothing relinks.
function(write_if_changed file text)
  file(WRITE ${file}.new "${text}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

symbol_names(wanted -D --undefined-only --format=posix ${MODULES})
list(SORT wanted)
list(JOIN wanted ";\n  " exports)
write_if_changed(${DYNAMIC_LIST} "/* the symbols the host modules take from the program */\n{\n  ${exports};\n};\n")
if(NOT ARCHIVES)
  return()
endif()
symbol_names(defined -g --defined-only --format=posix ${ARCHIVES})
set(anchors)
foreach(name ${wanted})
  if(name IN_LIST defined)
    list(APPEND anchors "EXTERN(${name})")
  endif()
endforeach()
if(NOT anchors)
  message(FATAL_ERROR "the modules ${MODULES} take no symbol from ${ARCHIVES}")
endif()
list(SORT anchors)
list(JOIN anchors "\n" text)
write_if_changed(${OUTPUT} "/* the C++ runtime symbols the host modules take from the program */\n${text}\n")
