# The built-in modules' set-up calls, generated from the module folders that
# exist (each with its register_types.h), in the engine's fixed module order.
set(VOREL_MODULE_ORDER
  astcenc basis_universal bcdec razar bmp camera csg cvtt dds enet etcpak fbx
  ffmpeg freetype vlscript glslang gltf vorel_physics_2d vorel_physics_3d gridmap
  hdr interactive_music jolt_physics jpg jsonrpc ktx lightmapper_rd mbedtls
  meshoptimizer mobile_vr mp3 msdfgen multiplayer navigation_2d navigation_3d
  noise objectdb_profiler ogg openxr raycast regex svg text_server_adv tga theora
  tinyexr upnp vhacd vorbis webp webrtc websocket webxr xatlas_unwrap zip)

file(GLOB _module_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/modules/*/register_types.h)
set(_present "")
foreach(_header IN LISTS _module_headers)
  get_filename_component(_dir ${_header} DIRECTORY)
  get_filename_component(_name ${_dir} NAME)
  list(APPEND _present ${_name})
endforeach()
# Known modules in their order, then any other module by name.
set(_ordered "")
foreach(_name IN LISTS VOREL_MODULE_ORDER)
  if(_name IN_LIST _present)
    list(APPEND _ordered ${_name})
  endif()
endforeach()
list(SORT _present)
foreach(_name IN LISTS _present)
  if(NOT _name IN_LIST _ordered)
    list(APPEND _ordered ${_name})
  endif()
endforeach()

set(_includes "")
set(_calls "")
foreach(_name IN LISTS _ordered)
  string(APPEND _includes "#include \"modules/${_name}/register_types.h\"\n")
  string(APPEND _calls "VOREL_MODULE(${_name})\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/gen/modules/modules_includes.gen.inc CONTENT "${_includes}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/gen/modules/modules_list.gen.inc CONTENT "${_calls}")
