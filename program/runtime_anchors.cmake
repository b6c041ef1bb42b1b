# Writes the linker script that keeps in a program carrying its own C++ runtime every runtime
# symbol the host modules take from it: the modules' undefined symbols that the static runtime
# archives define, one EXTERN each (a program that makes no threads would otherwise leave
# std::thread out, and a module would then fail to load).
#   cmake -DNM=nm "-DMODULES=a.so;b.so" "-DARCHIVES=libstdc++.a;libgcc_eh.a" -DOUTPUT=anchors.ld
#         -P runtime_anchors.cmake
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

symbol_names(wanted -D --undefined-only --format=posix ${MODULES})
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
file(WRITE ${OUTPUT}.new "/* the C++ runtime symbols the host modules take from the program */\n${text}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
