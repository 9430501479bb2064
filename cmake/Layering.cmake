# Include roots that keep the build's direction (app -> src -> engine -> libraries). A folder's
# target gets a root in the build tree holding links to the headers directly in its folder,
# under their usual spelling ("engine/core/Log.h"). A target thus sees its own headers and those
# of what it links (PUBLIC links pass theirs on), and an include against the direction fails
# with "No such file" instead of compiling.
#
# laneclash_layered_headers(<target> [FOLDER <dir>] [ROOT <root>])
#   <dir> (default: the current source folder) is the folder whose headers the target owns.
#   <root> (default: the project folder) is where the spelling starts: the game's folders pass
#   src/, so that its headers read "core/DataManager.h".
#   Headers in <dir>/internal/ go into a second root on the target's PRIVATE include path only:
#   the folder's own sources use them (spelled "engine/physics/internal/X.h"), nothing that
#   links the target does. An executable's roots are private to it.
#
# The header lists are globbed, not listed, so that the roots always match the folders; a header
# added or removed re-runs the configure step.
function(laneclash_layered_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER;ROOT" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "laneclash_layered_headers: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_FOLDER)
    set(arg_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT arg_ROOT)
    set(arg_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  file(RELATIVE_PATH spelling ${arg_ROOT} ${arg_FOLDER})
  set(public_root ${PROJECT_BINARY_DIR}/include/${target})
  set(internal_root ${PROJECT_BINARY_DIR}/include-internal/${target})
  _laneclash_link_headers(${arg_FOLDER} ${public_root}/${spelling} public_count)
  _laneclash_link_headers(${arg_FOLDER}/internal ${internal_root}/${spelling}/internal
                          internal_count)

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} ${public_root})
  if(internal_count GREATER 0)
    target_include_directories(${target} PRIVATE ${internal_root})
  endif()
endfunction()

# Replaces the links in `into` with one per header directly in `folder`; sets `count_var`.
function(_laneclash_link_headers folder into count_var)
  file(REMOVE_RECURSE ${into})
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  list(LENGTH headers count)
  if(count GREATER 0)
    file(MAKE_DIRECTORY ${into})
  endif()
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${into}/${name} SYMBOLIC)
  endforeach()
  set(${count_var} ${count} PARENT_SCOPE)
endfunction()
