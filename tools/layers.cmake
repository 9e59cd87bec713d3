# SPDX-License-Identifier: Apache-2.0
# Reads the layer table, layers.txt, for the build, for the fuzz targets'
# build of their own and, run as a script, for tools/check_layers.sh and the
# documents' test: for each layer whether it may use Qt and the layers right
# below it. Sets KELVAS_LAYERS (in the table's order), KELVAS_LAYER_QT_<layer>
# and KELVAS_LAYER_BELOW_<layer> in the caller. A table that contradicts
# itself stops every reader alike.
#
#   cmake -P tools/layers.cmake TABLE     prints "layer qt below..." a row
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.22)
endif()

macro(kelvas_read_layers table)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  endif()
  file(STRINGS ${table} _kelvas_layer_rows REGEX "^[a-z]")
  set(KELVAS_LAYERS)
  foreach(_row IN LISTS _kelvas_layer_rows)
    string(REGEX REPLACE "[ \t]+" ";" _row "${_row}")
    list(POP_FRONT _row _layer _qt)
    if(_layer IN_LIST KELVAS_LAYERS)
      message(FATAL_ERROR "layers.txt: ${_layer}: a second row for the layer")
    endif()
    if(NOT _qt MATCHES "^(yes|no)$")
      message(FATAL_ERROR "layers.txt: ${_layer}: the Qt column says \"${_qt}\", not yes or no")
    endif()
    foreach(_below IN LISTS _row)
      if(NOT _below IN_LIST KELVAS_LAYERS)
        message(FATAL_ERROR "layers.txt: ${_layer}: ${_below} is not a layer listed above it")
      endif()
      # A layer's headers are its users' too: Qt in one below would reach
      # a layer that may not have it.
      if(_qt STREQUAL "no" AND KELVAS_LAYER_QT_${_below} STREQUAL "yes")
        message(FATAL_ERROR "layers.txt: ${_layer}: without Qt, but builds on ${_below}, which may use it")
      endif()
    endforeach()
    list(APPEND KELVAS_LAYERS ${_layer})
    set(KELVAS_LAYER_QT_${_layer} ${_qt})
    set(KELVAS_LAYER_BELOW_${_layer} ${_row})
  endforeach()
endmacro()

# The layers `layer` may use: those below it, and below them, in no order.
function(kelvas_layers_below out layer)
  set(found)
  set(queue ${KELVAS_LAYER_BELOW_${layer}})
  while(queue)
    list(POP_FRONT queue next)
    if(NOT next IN_LIST found)
      list(APPEND found ${next})
      list(APPEND queue ${KELVAS_LAYER_BELOW_${next}})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kelvas_read_layers(${CMAKE_ARGV3})
  set(_rows)
  foreach(_layer IN LISTS KELVAS_LAYERS)
    string(JOIN " " _row ${_layer} ${KELVAS_LAYER_QT_${_layer}} ${KELVAS_LAYER_BELOW_${_layer}})
    string(APPEND _rows "${_row}\n")
  endforeach()
  # message() writes to standard error; the rows are the script's output.
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${_rows}")
endif()
