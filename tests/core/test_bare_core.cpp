// The core's own tests run without the platform's network drivers.
bool vorel_test_bare_core() {
	return true;
}
