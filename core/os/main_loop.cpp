#include "core/os/main_loop.h"

void MainLoop::initialize() {
}

bool MainLoop::physics_process(double p_time) {
	return false;
}

bool MainLoop::process(double p_time) {
	return false;
}

void MainLoop::finalize() {
}
