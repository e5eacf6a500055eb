# The windows: tirnel_ui (Qt Widgets) and the program.
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)

# The map's painter and the text conversion need Qt's Gui only: the picture helper of tirnel-area
# links them without the widgets.
add_library(tirnel_mappaint STATIC
  map/map_painter.cpp
  platform/convert.cpp
)
target_include_directories(tirnel_mappaint PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tirnel_mappaint PUBLIC tirnel_mapcore Qt6::Gui)

add_library(tirnel_ui STATIC
  platform/dialogs.cpp
  platform/field_binder.cpp
  platform/history_actions.cpp
  platform/vnum_actions.cpp
  platform/qt_dialogs.cpp
  platform/scripted_dialogs.cpp
  platform/settings.cpp
  platform/tilde_guard.cpp
  platform/window_places.cpp
  platform/window_ops.cpp
  shell/aboutform.cpp
  shell/boxes.cpp
  shell/intro.cpp
  shell/iostatus.cpp
  shell/mainform.cpp
  shell/toolbar.cpp
  shell/windowset.cpp
  shell/recovery_keeper.cpp
  mobobj/flagform.cpp
  editors/acusticform.cpp
  editors/helpform.cpp
  editors/shopform.cpp
  editors/specialform.cpp
  editors/triggerform.cpp
  editors/townform.cpp
  editors/resetform.cpp
  app/connections.cpp
  app/registry.cpp
  mobobj/appliesform.cpp
  mobobj/drag_source.cpp
  mobobj/mobform.cpp
  mobobj/moblistform.cpp
  mobobj/objflagform.cpp
  mobobj/objform.cpp
  mobobj/objlistform.cpp
  mobobj/oextraform.cpp
  mobobj/picklist.cpp
  platform/drag.cpp
  # the map editor, the room's description, doors and extras
  map/mapview.cpp
  map/map_scrollbar.cpp
  map/roomfields.cpp
  map/maped.cpp
  map/rdescform.cpp
  map/doorform.cpp
  map/rextraform.cpp
  map/roomform.cpp
  app/layout.cpp
  map/previewform.cpp
  app/startup.cpp
  app/program.cpp
  app/windows.cpp
  # the check window
  shell/checkform.cpp
  # find, go to vnum, where used
  find/findform.cpp
  app/find_links.cpp
  app/vnum_links.cpp
  platform/shown_record.cpp
)
set_target_properties(tirnel_ui PROPERTIES AUTOMOC ON)
target_include_directories(tirnel_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tirnel_ui PUBLIC tirnel_core tirnel_mappaint Qt6::Widgets)
# The last place the table files are looked for: the data folder of this source tree, so that a
# program run from its build folder starts too.
set_source_files_properties(app/startup.cpp PROPERTIES
  COMPILE_DEFINITIONS "TIRNEL_SOURCE_DATA_DIR=\"${CMAKE_SOURCE_DIR}/data\"")

set(tirnel_icons mainform helps mobiles objects map specials triggers shops)
set(tirnel_icon_files)
foreach(icon IN LISTS tirnel_icons)
  list(APPEND tirnel_icon_files shell/icons/${icon}.png shell/icons/${icon}@2x.png)
endforeach()
qt_add_resources(tirnel_ui tirnel_icons PREFIX /icons BASE shell/icons FILES ${tirnel_icon_files})

add_executable(tirnel app/main.cpp)
target_link_libraries(tirnel PRIVATE tirnel_ui)

# Installed as <prefix>/bin/tirnel with the table files in <prefix>/share/tirnel/data, where the
# program looks for them.
install(TARGETS tirnel RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/tirnel/data)
