#pragma once

// Registers the server classes the server tests use, once per test program.

void servers_test_register_text_classes();
void servers_test_register_physics_classes();
void servers_test_register_navigation_classes();
