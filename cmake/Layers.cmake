# The layers of the code: each area and the areas whose headers it may include. This table is
# the one place they are declared. host/CMakeLists.txt builds the host areas in its order, and
# the boundary test (tests/architecture/LayerBoundaryTest.cpp) checks every include line under
# host/, src/, modules/, tools/ and interfaces/ against the file written from it
# (<build>/LayerTable.txt).
#
# An area may always include its own headers. A name under USES that is no area stands for
# every area below it: "host" is every host area, "src/common" every part of the shared support.
# Include paths start at an area: a host area's at host/ ("db/AcDbEntity.h"), the system's at
# src/ ("common/units/UnitsAndInputs.h"), the interface folder's at the repository root
# ("interfaces/SettingsModule.h"). Modules and tools include only their own files by path.
# Besides the table the test holds for any table: the host never includes anything outside
# the host, the system and the interface folder never include a module or a tool, and no one
# outside the host includes a host area's detail/ headers. No area reaches itself through the
# areas it uses, save inside a tangle declared with rebar_layer_tangle: a few areas that still
# lean on each other, named here until their calls upward go through interfaces. None is
# declared now, and the test refuses one among the system's areas.

set_property(GLOBAL PROPERTY REBAR_LAYER_AREAS "")
set_property(GLOBAL PROPERTY REBAR_LAYER_TANGLES "")

# rebar_layer(<area> [USES <area or group>...])
function(rebar_layer area)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "USES")
  if(layer_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "rebar_layer(${area}): unexpected ${layer_UNPARSED_ARGUMENTS}")
  endif()
  get_property(areas GLOBAL PROPERTY REBAR_LAYER_AREAS)
  if(area IN_LIST areas)
    message(FATAL_ERROR "rebar_layer(${area}): declared twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY REBAR_LAYER_AREAS ${area})
  string(MAKE_C_IDENTIFIER "${area}" key)
  set_property(GLOBAL PROPERTY REBAR_LAYER_USES_${key} "${layer_USES}")
endfunction()

# rebar_layer_tangle(<area>...): declared areas that may reach each other through the areas
# they use (each still declares what it uses, as any area).
function(rebar_layer_tangle)
  get_property(areas GLOBAL PROPERTY REBAR_LAYER_AREAS)
  foreach(area IN LISTS ARGN)
    if(NOT area IN_LIST areas)
      message(FATAL_ERROR "rebar_layer_tangle: ${area} is no area declared before it")
    endif()
  endforeach()
  list(JOIN ARGN " " line)
  set_property(GLOBAL APPEND PROPERTY REBAR_LAYER_TANGLES "${line}")
endfunction()

# --- The host, bottom up ---------------------------------------------------------------------
rebar_layer(host/base)
rebar_layer(host/rx USES host/base)
rebar_layer(host/ge USES host/base)
rebar_layer(host/win USES host/base host/rx)
# The drawing interfaces: what an entity draws through.
rebar_layer(host/gi USES host/base host/rx host/ge)
rebar_layer(host/db USES host/base host/rx host/ge host/gi)
# Recording, regeneration and the SVG screen, above the database.
rebar_layer(host/display USES host/base host/rx host/ge host/gi host/db)
rebar_layer(host/ed USES host/base host/rx host/ge host/win host/gi host/db host/display)
rebar_layer(host/ap USES host/base host/rx host/win host/db host/ed)
rebar_layer(host/ui USES host/base host/rx host/ge host/win host/gi host/db host/ed)

# --- The contracts between the system and the product line's modules ------------------------
rebar_layer(interfaces USES host/base host/win)

# --- The system: shared support ---------------------------------------------------------------
# The system's statuses. Every area of the system above may name them: the areas that use
# "src/common" have it; a part of the shared support lists it when it needs it.
rebar_layer(src/common/status USES host/base)
rebar_layer(src/common/filing USES host)
rebar_layer(src/common/base USES host src/common/filing src/common/database src/common/status)
rebar_layer(src/common/strings USES host)
rebar_layer(src/common/modules USES host)
rebar_layer(src/common/errors USES host src/common/modules src/common/status)
rebar_layer(src/common/settings USES host interfaces src/common/filing)
rebar_layer(src/common/units USES host interfaces src/common/errors src/common/modules)
rebar_layer(src/common/wrappers USES host interfaces src/common/errors src/common/modules)
rebar_layer(src/common/geometry USES host)
rebar_layer(src/common/explode USES host)
rebar_layer(src/common/draw USES host)
# What the running command means for the model, and the answers kept once per command.
rebar_layer(src/common/commands USES host src/common/state)
rebar_layer(src/common/database USES host src/common/commands)
# The process-wide state and its one reset, which every later part registers into.
rebar_layer(src/common/state)

# --- The system: reinforcement and formwork (never the descriptions), bottom up ------------
# Bar definitions, placed bars, bar rows, formwork, bar cuts, cut views: each part includes only
# those below it. The formwork lies below the cuts and the cut views because it asks little of
# them (a bar cut's placed bar) while they ask much of it (a formwork cut's system, the current
# formwork cut of a view, the formwork's views); the cut views lie above the cuts because a view
# makes its cuts, while a cut asks its view only a few questions. What a lower part must ask of
# a higher one goes through a small interface declared in the lower part, which the higher part
# implements and registers when the library is loaded:
#   bar/definition/BarDefinitionUsers.h   a definition's placed bars, owners, formworks and cuts
#                                         (answered by the cut views, the top part)
#   bar/placed/PlacedBarOwnerCut.h        a placed bar's owner formwork cut and its formwork
#                                         (answered by the formwork)
#   bar/placed/PlacedBarCuts.h            a placed bar's bar cuts (answered by the cuts)
#   cuts/BarCutViews.h                    a bar cut's cut view (answered by the cut views)
# The notices the concrete classes send one another and their labels, below all of them.
rebar_layer(src/concrete/notices USES host src/common)
# The product line's geometry entities, which formwork outlines and bar paths are made of.
rebar_layer(src/concrete/geometry USES host src/common)
# Bar definitions with their variants, variable sets, numbers, insertion, markers and shape
# helpers.
rebar_layer(src/concrete/bar USES host interfaces src/common src/concrete/notices src/concrete/geometry)
# Placed bars, then bar rows: a placed bar asks its own virtuals where a row behaves otherwise.
rebar_layer(src/concrete/bar/placed USES host interfaces src/common src/concrete/notices src/concrete/bar
            src/concrete/geometry)
rebar_layer(src/concrete/bar/row USES host interfaces src/common src/concrete/notices src/concrete/bar src/concrete/bar/placed
            src/concrete/geometry)
# Formworks, their cuts and the cuts' images: a formwork cut owns and opens its placed bars.
rebar_layer(src/concrete/formwork USES host interfaces src/common src/concrete/notices src/concrete/bar src/concrete/bar/placed
            src/concrete/bar/row src/concrete/geometry)
# Bar cuts: a cut shows a placed bar of a formwork cut.
rebar_layer(src/concrete/cuts USES host interfaces src/common src/concrete/notices src/concrete/bar src/concrete/bar/placed
            src/concrete/bar/row src/concrete/formwork src/concrete/geometry)
# Cut views, on top: a view makes and lists its cuts.
rebar_layer(src/concrete/cutview USES host interfaces src/common src/concrete/notices src/concrete/bar src/concrete/bar/placed
            src/concrete/bar/row src/concrete/formwork src/concrete/geometry src/concrete/cuts)

# --- The system: descriptions, on top ---------------------------------------------------------
rebar_layer(src/description/registration USES host src/common)
rebar_layer(src/description/support USES host interfaces src/common src/concrete)
# The flat geometry of one bar cut or bar row cut as its cut view shows it, asked by the leaders,
# the grips and the description commands.
rebar_layer(src/description/scout USES host src/common src/concrete)
# What a description holds and files inside its record (text rows, layout store, leaders); the
# bar-row dimensions keep their texts in the same rows.
rebar_layer(src/description/parts USES host interfaces src/common src/concrete src/description/scout)
# Descriptions and bar-row dimensions register with the bar cuts they label.
rebar_layer(src/description/entities USES host interfaces src/common src/concrete src/description/registration
            src/description/support src/description/scout src/description/parts)
rebar_layer(src/description/dimension USES host interfaces src/common src/concrete src/description/registration
            src/description/support src/description/parts
            src/description/entities)
# The automatic description's plain geometry (free areas, cells, their assignment, the rectangle
# pick): the host, the shared geometry and the command guards only, so it is tested and measured
# on plain shapes.
rebar_layer(src/description/commands/automatic/layout USES host src/common/commands src/common/geometry)
# The description functions and the callbacks of the dialog library: they bind the dialog
# library by name through the interface folder's contract.
rebar_layer(src/description/commands USES host interfaces src/common src/concrete src/description/entities
            src/description/dimension src/description/support src/description/scout src/description/parts
            src/description/commands/automatic/layout)
rebar_layer(src/description/app USES host interfaces src/common src/description/entities src/description/dimension
            src/description/support src/description/commands)

# --- The dialog library MoShDescription.dll ---------------------------------------------------
# It meets the application only through the interface folder's contract, bound by name.
rebar_layer(src/dialogs USES host interfaces src/common)

# --- The product line's modules ---------------------------------------------------------------
# Stand-ins of the modules the system binds: the host and the interface folder only.
rebar_layer(modules/bar USES host interfaces)
rebar_layer(modules/bartable USES host interfaces)
rebar_layer(modules/concrete USES host interfaces)
rebar_layer(modules/layers USES host interfaces)
rebar_layer(modules/registry USES host interfaces)
rebar_layer(modules/settings USES host interfaces)
rebar_layer(modules/resources USES host)
# The command module of the descriptions binds the description functions by name.
rebar_layer(modules/desccommands USES host interfaces)
rebar_layer(modules/edit USES host interfaces)
# Modules built on the system's classes, whose code lives in librebar.so: the companion
# applications register the classes they own, the bar summary derives its entity from the
# product line's base entity.
rebar_layer(modules/companions USES host interfaces src/common/base src/common/status src/concrete)
rebar_layer(modules/summary USES host interfaces src/common/base)
# The renumbering applications work on the drawing's bar dictionary and number lists.
rebar_layer(modules/barapplication USES host interfaces src/common src/concrete/bar)
rebar_layer(modules/itemmanager USES host interfaces src/common src/concrete/bar)

# --- Tools ------------------------------------------------------------------------------------
rebar_layer(tools/cadhost USES host)
# The example drawing is written through the system's formwork, bar, description and dimension
# classes; its dimensions take the text mode and the every-bar choice from the current settings.
rebar_layer(tools/exampledrawing USES host interfaces src/common src/concrete src/description/dimension
            src/description/entities src/description/parts)

# rebar_host_areas(<out>): the host areas in the order declared, without "host/".
function(rebar_host_areas out)
  get_property(areas GLOBAL PROPERTY REBAR_LAYER_AREAS)
  set(result "")
  foreach(area IN LISTS areas)
    if(area MATCHES "^host/(.+)$")
      list(APPEND result ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# rebar_write_layer_table(<file>): one line per area, "area: used areas", groups expanded; then
# one line per tangle, "~ areas".
function(rebar_write_layer_table file)
  get_property(areas GLOBAL PROPERTY REBAR_LAYER_AREAS)
  set(REBAR_LAYER_ROWS "")
  foreach(area IN LISTS areas)
    string(MAKE_C_IDENTIFIER "${area}" key)
    get_property(uses GLOBAL PROPERTY REBAR_LAYER_USES_${key})
    set(expanded "")
    foreach(use IN LISTS uses)
      if(use IN_LIST areas)
        list(APPEND expanded ${use})
        continue()
      endif()
      set(members "")
      foreach(candidate IN LISTS areas)
        string(FIND "${candidate}" "${use}/" at)
        if(at EQUAL 0)
          list(APPEND members ${candidate})
        endif()
      endforeach()
      if(NOT members)
        message(FATAL_ERROR "Layers: ${area} uses ${use}, which is neither an area nor a group of areas")
      endif()
      list(APPEND expanded ${members})
    endforeach()
    list(REMOVE_ITEM expanded ${area})
    list(REMOVE_DUPLICATES expanded)
    list(JOIN expanded " " line)
    string(APPEND REBAR_LAYER_ROWS "${area}: ${line}\n")
  endforeach()
  get_property(tangles GLOBAL PROPERTY REBAR_LAYER_TANGLES)
  foreach(tangle IN LISTS tangles)
    string(APPEND REBAR_LAYER_ROWS "~ ${tangle}\n")
  endforeach()
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LayerTable.txt.in ${file} @ONLY)
endfunction()
