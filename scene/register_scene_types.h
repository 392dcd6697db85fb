#pragma once

void register_scene_types();
void unregister_scene_types();
void register_scene_singletons();

// Declares the layer-name project settings (part of register_scene_types).
void register_scene_layer_names();
