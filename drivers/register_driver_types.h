#pragma once

void register_core_driver_types();
void unregister_core_driver_types();

void register_driver_types();
void unregister_driver_types();
