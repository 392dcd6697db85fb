#pragma once

void register_scene_types();
void unregister_scene_types();
void register_scene_singletons();
