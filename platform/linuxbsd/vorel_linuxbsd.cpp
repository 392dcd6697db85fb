// Program entry for Linux and *BSD.

#include "core/version.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string full_version_string() {
	std::string s = VOREL_VERSION_FULL_CONFIG;
	const char *hash = VOREL_VERSION_HASH;
	if (hash[0] != '\0') {
		s += ".";
		s += std::string(hash).substr(0, 9);
	}
	return s;
}

void print_usage(const char *p_program) {
	std::printf("%s v%s - %s\n\n", VOREL_VERSION_NAME, full_version_string().c_str(), VOREL_VERSION_WEBSITE);
	std::printf("Usage:\n  %s [options] [path to scene or project file]\n\n", p_program);
	std::printf("Options:\n");
	std::printf("  -h, --help      Display this help message.\n");
	std::printf("  --version       Display the version string.\n");
}

} // namespace

int main(int argc, char **argv) {
	for (int i = 1; i < argc; i++) {
		if (std::strcmp(argv[i], "--version") == 0) {
			std::printf("%s\n", full_version_string().c_str());
			return 0;
		}
		if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "/?") == 0) {
			print_usage(argv[0]);
			return 0;
		}
	}
	print_usage(argv[0]);
	return 0;
}
