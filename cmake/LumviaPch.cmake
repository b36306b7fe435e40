# Precompiled headers of the outside libraries whose headers most files include: wxWidgets for
# the window code, GoogleTest for the tests. Parsing them is most of the compile time of a small
# file; with a precompiled header each file reads them from one prepared image instead.
#
# Only outside headers are precompiled, never the project's own, so a file still names every
# header of ours it uses. Each kind of target reuses one precompiled header, made by the first
# target of that kind: GCC takes a header only where it was made with the same options, and the
# libraries (-fPIC) and the programs (-fPIE) differ there, so they do not share one. Targets
# that do not link wx never get the wx headers: the platform-free libraries stay unable to reach
# them (tests/layering).
option(LUMVIA_PCH "Precompile the wxWidgets and GoogleTest headers" ON)

# The wx headers that many of the window files include.
set(LUMVIA_WX_PCH_HEADERS
  <wx/app.h> <wx/aui/auibar.h> <wx/aui/auibook.h> <wx/aui/dockart.h> <wx/aui/framemanager.h>
  <wx/bitmap.h> <wx/bmpbndl.h> <wx/button.h> <wx/checkbox.h> <wx/choice.h> <wx/dc.h>
  <wx/dcclient.h> <wx/dialog.h> <wx/display.h> <wx/docview.h> <wx/event.h> <wx/evtloop.h>
  <wx/fileconf.h> <wx/filedlg.h> <wx/frame.h> <wx/graphics.h> <wx/grid.h> <wx/image.h>
  <wx/listctrl.h> <wx/log.h> <wx/menu.h> <wx/msgdlg.h> <wx/panel.h> <wx/print.h>
  <wx/radiobut.h> <wx/settings.h> <wx/sizer.h> <wx/spinbutt.h> <wx/statbmp.h> <wx/statbox.h>
  <wx/stattext.h> <wx/textctrl.h> <wx/timer.h> <wx/toplevel.h> <wx/utils.h> <wx/weakref.h>
  <wx/window.h>)
set(LUMVIA_TEST_PCH_HEADERS <gtest/gtest.h>)

# lumvia_precompile(<target> WX_LIBRARY|WX_TESTS|TESTS)
#   WX_LIBRARY  a library of window code: the wx headers
#   WX_TESTS    a window-test program: the wx headers and GoogleTest
#   TESTS       a test program without wx: GoogleTest
function(lumvia_precompile target kind)
  if(NOT LUMVIA_PCH)
    return()
  endif()
  if(kind STREQUAL "WX_LIBRARY")
    set(_headers ${LUMVIA_WX_PCH_HEADERS})
  elseif(kind STREQUAL "WX_TESTS")
    set(_headers ${LUMVIA_WX_PCH_HEADERS} ${LUMVIA_TEST_PCH_HEADERS})
  elseif(kind STREQUAL "TESTS")
    set(_headers ${LUMVIA_TEST_PCH_HEADERS})
  else()
    message(FATAL_ERROR "lumvia_precompile(${target}): unknown kind ${kind}")
  endif()
  get_property(_maker GLOBAL PROPERTY LUMVIA_PCH_MAKER_${kind})
  if(_maker)
    target_precompile_headers(${target} REUSE_FROM ${_maker})
  else()
    target_precompile_headers(${target} PRIVATE ${_headers})
    set_property(GLOBAL PROPERTY LUMVIA_PCH_MAKER_${kind} ${target})
  endif()
endfunction()
