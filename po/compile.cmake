# Compiles the translations po/<language>.po into one C++ source of sorted tables, with
# CMake alone (no gettext tool is needed to build the program):
#   cmake -DPO_DIR=<folder of the .po files> -DLANGUAGES=en,es -DOUTPUT=<file.cpp> -P compile.cmake
# It reads the header entry (which must say charset=UTF-8), msgid and msgstr with their
# continuation lines, the escapes \n \t \" \\, and the fuzzy flag, whose entries count as
# untranslated; obsolete entries (#~) are skipped. A plural entry (msgid_plural, msgstr[0],
# msgstr[1]) keeps both forms; the header must then give the one rule the program counts
# with, "nplurals=2; plural=(n != 1);" (util/catalogue.h). Contexts are refused.
cmake_minimum_required(VERSION 3.22)

foreach(required PO_DIR LANGUAGES OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "compile.cmake needs -D${required}=...")
  endif()
endforeach()
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")

# Bytes that a .po file in UTF-8 never holds stand for the characters CMake's lists treat
# specially, so that a line of the file is one list element whatever it holds.
string(ASCII 1 semicolon_mark)
string(ASCII 2 open_mark)
string(ASCII 3 close_mark)
string(ASCII 4 backslash_mark)
string(ASCII 5 escaped_backslash_mark)

# The content of a quoted string, still marked, as the C++ literal's content: the .po
# escapes the reader accepts mean the same in C++.
function(cxx_literal_content marked out)
  string(REPLACE "${semicolon_mark}" ";" text "${marked}")
  string(REPLACE "${open_mark}" "[" text "${text}")
  string(REPLACE "${close_mark}" "]" text "${text}")
  string(REPLACE "${backslash_mark}" "\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The bytes a marked content stands for, in hexadecimal: their order is the bytes' order.
function(content_hex marked out)
  string(REPLACE "${backslash_mark}${backslash_mark}" "${escaped_backslash_mark}" text
         "${marked}")
  string(REPLACE "${backslash_mark}n" "\n" text "${text}")
  string(REPLACE "${backslash_mark}t" "\t" text "${text}")
  string(REPLACE "${backslash_mark}\"" "\"" text "${text}")
  string(REPLACE "${escaped_backslash_mark}" "\\" text "${text}")
  string(REPLACE "${semicolon_mark}" ";" text "${text}")
  string(REPLACE "${open_mark}" "[" text "${text}")
  string(REPLACE "${close_mark}" "]" text "${text}")
  string(HEX "${text}" hex)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# Checks the escapes and quotes of a string's marked content.
function(check_content marked where)
  string(REPLACE "${backslash_mark}${backslash_mark}" "" text "${marked}")
  string(REGEX REPLACE "${backslash_mark}[nt\"]" "" text "${text}")
  if(text MATCHES "${backslash_mark}")
    message(FATAL_ERROR "${where}: an escape other than \\n \\t \\\" \\\\")
  endif()
  if(text MATCHES "\"")
    message(FATAL_ERROR "${where}: a quote inside a string must be written \\\"")
  endif()
endfunction()

set(generated "// Generated from the .po files by po/compile.cmake when the program is built.\n\
#include \"util/catalogue.h\"\n\n#include <array>\n\nnamespace mlfq {\n\nnamespace {\n\n\
constexpr bool sorted_and_unique(std::span<const CatalogueEntry> entries) {\n\
    for (std::size_t i = 1; i < entries.size(); ++i)\n\
        if (!(entries[i - 1].portuguese < entries[i].portuguese))\n\
            return false;\n\
    return true;\n\
}\n")
set(cases "")

foreach(language IN LISTS LANGUAGES)
  set(file "${PO_DIR}/${language}.po")
  file(READ "${file}" content)
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE ";" "${semicolon_mark}" content "${content}")
  string(REPLACE "[" "${open_mark}" content "${content}")
  string(REPLACE "]" "${close_mark}" content "${content}")
  string(REPLACE "\\" "${backslash_mark}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  list(APPEND lines "") # the last entry ends with the file

  set(count 0)
  set(keys "")
  set(header_seen FALSE)
  set(plural_rule_ok FALSE)
  set(state none) # none, msgid, msgid_plural, msgstr, msgstr0 or msgstr1: where continuation
                  # lines go
  set(fuzzy FALSE)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    set(where "${file}:${line_number}")
    string(STRIP "${line}" line)
    set(ends_entry FALSE)
    if(line STREQUAL "" OR line MATCHES "^#" OR line MATCHES "^msgid[ \t]")
      if(state STREQUAL "msgstr" OR state STREQUAL "msgstr1")
        set(ends_entry TRUE)
      elseif(NOT state STREQUAL "none")
        message(FATAL_ERROR "${where}: a msgid without its msgstr")
      endif()
    endif()
    if(ends_entry)
      if(id STREQUAL "")
        if(header_seen OR count GREATER 0)
          message(FATAL_ERROR "${entry_where}: an empty msgid after the header")
        endif()
        set(header_seen TRUE)
        string(TOLOWER "${text}" header)
        if(NOT header MATCHES "charset=utf-8")
          message(FATAL_ERROR "${entry_where}: the header must say charset=UTF-8")
        endif()
        string(FIND "${text}" "Plural-Forms: nplurals=2${semicolon_mark} plural=(n != 1)${semicolon_mark}" rule)
        set(plural_rule_ok FALSE)
        if(rule GREATER -1)
          set(plural_rule_ok TRUE)
        endif()
      else()
        if(fuzzy)
          set(text "")
          set(plural_text "")
        endif()
        if(state STREQUAL "msgstr1")
          if(NOT plural_rule_ok)
            message(FATAL_ERROR "${entry_where}: a plural entry, and the header's Plural-Forms "
                                "is not \"nplurals=2; plural=(n != 1);\"")
          endif()
          if(text STREQUAL "" OR plural_text STREQUAL "")
            set(text "")
            set(plural_text "")
          endif()
          cxx_literal_content("${plural_id}" plural_id_cxx_${count})
          cxx_literal_content("${plural_text}" plural_text_cxx_${count})
        else()
          set(plural_id_cxx_${count} "")
          set(plural_text_cxx_${count} "")
        endif()
        cxx_literal_content("${id}" id_cxx_${count})
        cxx_literal_content("${text}" text_cxx_${count})
        content_hex("${id}" hex)
        set(where_${count} "${entry_where}")
        list(APPEND keys "${hex}.${count}")
        math(EXPR count "${count} + 1")
      endif()
      set(state none)
      set(fuzzy FALSE)
    endif()

    if(line STREQUAL "" OR line MATCHES "^#~")
      # the end of an entry, or an obsolete one
    elseif(line MATCHES "^#,")
      if(line MATCHES "[, ]fuzzy([, ]|$)")
        set(fuzzy TRUE)
      endif()
    elseif(line MATCHES "^#")
      # a comment
    elseif(line MATCHES "^msgctxt")
      message(FATAL_ERROR "${where}: contexts are not used by this program")
    elseif(line MATCHES "^msgid_plural[ \t]+\"(.*)\"$")
      if(NOT state STREQUAL "msgid")
        message(FATAL_ERROR "${where}: a msgid_plural without its msgid")
      endif()
      check_content("${CMAKE_MATCH_1}" "${where}")
      set(plural_id "${CMAKE_MATCH_1}")
      set(state msgid_plural)
    elseif(line MATCHES "^msgstr${open_mark}([0-9]+)${close_mark}[ \t]+\"(.*)\"$")
      set(form "${CMAKE_MATCH_1}")
      set(content "${CMAKE_MATCH_2}")
      if(form STREQUAL "0" AND state STREQUAL "msgid_plural")
        set(state msgstr0)
        set(text "${content}")
      elseif(form STREQUAL "1" AND state STREQUAL "msgstr0")
        set(state msgstr1)
        set(plural_text "${content}")
      else()
        message(FATAL_ERROR "${where}: a plural entry has msgid, msgid_plural, msgstr[0] and "
                            "msgstr[1], in this order")
      endif()
      check_content("${content}" "${where}")
    elseif(line MATCHES "^msgid[ \t]+\"(.*)\"$")
      check_content("${CMAKE_MATCH_1}" "${where}")
      set(id "${CMAKE_MATCH_1}")
      set(entry_where "${where}")
      set(state msgid)
    elseif(line MATCHES "^msgstr[ \t]+\"(.*)\"$")
      if(NOT state STREQUAL "msgid")
        message(FATAL_ERROR "${where}: a msgstr without its msgid (or a plural entry's msgstr "
                            "without its [0] or [1])")
      endif()
      check_content("${CMAKE_MATCH_1}" "${where}")
      set(text "${CMAKE_MATCH_1}")
      set(state msgstr)
    elseif(line MATCHES "^\"(.*)\"$")
      check_content("${CMAKE_MATCH_1}" "${where}")
      if(state STREQUAL "msgid")
        string(APPEND id "${CMAKE_MATCH_1}")
      elseif(state STREQUAL "msgid_plural")
        string(APPEND plural_id "${CMAKE_MATCH_1}")
      elseif(state STREQUAL "msgstr" OR state STREQUAL "msgstr0")
        string(APPEND text "${CMAKE_MATCH_1}")
      elseif(state STREQUAL "msgstr1")
        string(APPEND plural_text "${CMAKE_MATCH_1}")
      else()
        message(FATAL_ERROR "${where}: a string outside msgid and msgstr")
      endif()
    else()
      message(FATAL_ERROR "${where}: not a line of a .po file")
    endif()
  endforeach()
  if(NOT header_seen)
    message(FATAL_ERROR "${file}: no header entry (msgid \"\")")
  endif()

  # Sorted by the bytes of the Portuguese text: '.' sorts before every hexadecimal digit,
  # so a key sorts before the keys it is the beginning of.
  list(SORT keys)
  string(APPEND generated "\nconstexpr std::array<CatalogueEntry, ${count}> ${language}_entries{{\n")
  set(previous "")
  foreach(key IN LISTS keys)
    string(REGEX REPLACE "^([0-9a-f]*)\\.([0-9]+)$" "\\1" hex "${key}")
    string(REGEX REPLACE "^([0-9a-f]*)\\.([0-9]+)$" "\\2" index "${key}")
    if(hex STREQUAL previous)
      message(FATAL_ERROR "${where_${index}}: the same msgid twice")
    endif()
    set(previous "${hex}")
    if(plural_id_cxx_${index} STREQUAL "")
      string(APPEND generated "    {\"${id_cxx_${index}}\", \"${text_cxx_${index}}\"},\n")
    else()
      string(APPEND generated "    {\"${id_cxx_${index}}\", \"${text_cxx_${index}}\", "
                              "\"${plural_id_cxx_${index}}\", \"${plural_text_cxx_${index}}\"},\n")
    endif()
  endforeach()
  string(APPEND generated "}};\nstatic_assert(sorted_and_unique(${language}_entries));\n")
  string(APPEND cases "    case Language::${language}:\n        return ${language}_entries;\n")
endforeach()

string(APPEND generated "\n} // namespace\n\n\
std::span<const CatalogueEntry> compiled_catalogue_entries(Language language) {\n\
    switch (language) {\n${cases}\
    default:\n        return {};\n    }\n}\n\n} // namespace mlfq\n")

file(WRITE "${OUTPUT}" "${generated}")
