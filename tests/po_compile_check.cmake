# The compiler of the catalogue (po/compile.cmake) on good and bad .po files.
# Run as: cmake -DSOURCE_DIR=... -DWORK_DIR=... -P po_compile_check.cmake
set(compiler ${SOURCE_DIR}/po/compile.cmake)
# (no semicolon: the bad cases below are a list)
set(header "msgid \"\"\nmsgstr \"\"\n\"Content-Type: charset=UTF-8\\n\"\n\n")
set(failures "")

function(compile text result_var output_var)
  file(MAKE_DIRECTORY ${WORK_DIR})
  file(WRITE ${WORK_DIR}/xx.po "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DPO_DIR=${WORK_DIR} -DLANGUAGES=xx
                          -DOUTPUT=${WORK_DIR}/out.cpp -P ${compiler}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  set(${result_var} ${result} PARENT_SCOPE)
  set(generated "")
  if(result EQUAL 0)
    file(READ ${WORK_DIR}/out.cpp generated)
    file(REMOVE ${WORK_DIR}/out.cpp)
  endif()
  set(${output_var} "${error}${generated}" PARENT_SCOPE)
endfunction()

# A good file: continuation lines, escapes, the characters CMake's lists treat specially,
# a fuzzy entry (untranslated), an obsolete one (skipped); the table sorted by bytes, a
# key before the longer keys it begins.
compile("# a comment\n${header}\
#. a note\nmsgid \"b;[c]\"\nmsgstr \"\"\n\"B;\"\n\"[C]\"\n\n\
msgid \"a\\\\b \\\"q\\\" \\t\\n\"\nmsgstr \"A\\\\B \\\"Q\\\" \\t\\n\"\n\n\
#, c-format, fuzzy\nmsgid \"b\"\nmsgstr \"B\"\n\n\
#~ msgid \"old\"\n#~ msgstr \"OLD\"\n\
msgid \"ç\"\nmsgstr \"ñ\"\n" result output)
string(CONCAT expected
  "std::array<CatalogueEntry, 4> xx_entries{{\n"
  "    {\"a\\\\b \\\"q\\\" \\t\\n\", \"A\\\\B \\\"Q\\\" \\t\\n\"},\n"
  "    {\"b\", \"\"},\n"
  "    {\"b;[c]\", \"B;[C]\"},\n"
  "    {\"ç\", \"ñ\"},\n"
  "}};")
string(FIND "${output}" "${expected}" at)
if(NOT result EQUAL 0 OR at EQUAL -1)
  list(APPEND failures "the good file compiled to:\n${output}")
endif()

# A plural entry keeps both forms, under the one rule the program counts with; a fuzzy one,
# or one with a form left empty, counts as untranslated.
compile("msgid \"\"\nmsgstr \"\"\n\"Content-Type: charset=UTF-8\\n\"\n\
\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n\
msgid \"%d fila\"\nmsgid_plural \"%d filas\"\nmsgstr[0] \"%d queue\"\nmsgstr[1] \"%d \"\n\"queues\"\n\n\
msgid \"%d dia\"\nmsgid_plural \"%d dias\"\nmsgstr[0] \"%d day\"\nmsgstr[1] \"\"\n" result output)
string(CONCAT expected
  "    {\"%d dia\", \"\", \"%d dias\", \"\"},\n"
  "    {\"%d fila\", \"%d queue\", \"%d filas\", \"%d queues\"},\n")
string(FIND "${output}" "${expected}" at)
if(NOT result EQUAL 0 OR at EQUAL -1)
  list(APPEND failures "the plural entries compiled to:\n${output}")
endif()

# An entry with a context has the context, the byte 4 and the msgid as its key, sorted by
# those bytes, beside the entry of the same msgid without one.
compile("${header}msgid \"b\"\nmsgstr \"B\"\n\n#. a note\nmsgctxt \"t\"\n\"x\"\nmsgid \"b\"\nmsgstr \"C\"\n\n\
msgctxt \"a\"\nmsgid \"b\"\nmsgstr \"D\"\n" result output)
string(CONCAT expected
  "    {\"a\\004b\", \"D\"},\n"
  "    {\"b\", \"B\"},\n"
  "    {\"tx\\004b\", \"C\"},\n")
string(FIND "${output}" "${expected}" at)
if(NOT result EQUAL 0 OR at EQUAL -1)
  list(APPEND failures "the entries with a context compiled to:\n${output}")
endif()

# Bad files, each with the words its message must hold.
set(bad_cases
  "msgid \"a\"\nmsgstr \"A\"\n|no header entry"
  "msgid \"\"\nmsgstr \"Content-Type: charset=ISO-8859-1\\n\"\n|charset=UTF-8"
  "${header}msgctxt \"x\"\n\nmsgid \"a\"\nmsgstr \"A\"\n|a msgctxt without its msgid"
  "${header}msgctxt \"x\"\nmsgstr \"A\"\n|a msgstr without its msgid"
  "${header}msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"A\"\nmsgstr[1] \"As\"\n|Plural-Forms"
  "${header}msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"A\"\n|a msgid without its msgstr"
  "${header}msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"A\"\n|in this order"
  "${header}msgid \"a\\x41\"\nmsgstr \"A\"\n|an escape other than"
  "${header}msgid \"a\"\nmsgstr \"A\"b\"\n|a quote inside a string"
  "${header}msgid \"a\"\nmsgstr \"A\"\n\nmsgid \"a\"\nmsgstr \"B\"\n|the same msgid twice"
  "${header}msgstr \"A\"\n|a msgstr without its msgid"
  "${header}msgid \"a\"\n\nmsgstr \"A\"\n|a msgid without its msgstr"
  "${header}msgid \"a\"\nmsgstr \"A\"\nA\n|not a line of a .po file"
  "${header}${header}|an empty msgid after the header")
foreach(case IN LISTS bad_cases)
  string(REGEX MATCH "^(.*)\\|([^|]*)$" ignored "${case}")
  set(text "${CMAKE_MATCH_1}")
  set(words "${CMAKE_MATCH_2}")
  compile("${text}" result output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}") # CMake wraps long messages
  string(FIND "${output}" "${words}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    list(APPEND failures "expected \"${words}\" for:\n${text}\ngot (${result}):\n${output}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
  list(JOIN failures "\n\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the catalogue's compiler reads good files and refuses bad ones")
