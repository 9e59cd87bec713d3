# SPDX-License-Identifier: Apache-2.0
# Reads the layer table, layers.txt, for the build and for the fuzz targets'
# build of their own: for each layer whether it may use Qt and the layers
# right below it. Sets KELVAS_LAYERS (in the table's order),
# KELVAS_LAYER_QT_<layer> and KELVAS_LAYER_BELOW_<layer> in the caller.
macro(kelvas_read_layers table)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} _kelvas_layer_rows REGEX "^[a-z]")
  set(KELVAS_LAYERS)
  foreach(_row IN LISTS _kelvas_layer_rows)
    string(REGEX REPLACE "[ \t]+" ";" _row "${_row}")
    list(POP_FRONT _row _layer _qt)
    if(NOT _qt MATCHES "^(yes|no)$")
      message(FATAL_ERROR "layers.txt: ${_layer}: the Qt column says \"${_qt}\", not yes or no")
    endif()
    foreach(_below IN LISTS _row)
      if(NOT _below IN_LIST KELVAS_LAYERS)
        message(FATAL_ERROR "layers.txt: ${_layer}: ${_below} is not a layer listed above it")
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
