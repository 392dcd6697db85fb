#pragma once

void register_server_types();
void register_server_singletons();
void unregister_server_types();
