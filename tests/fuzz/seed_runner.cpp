// Runs a fuzz target without libFuzzer: every file of the folders (or the
// files) named on the command line goes once through LLVMFuzzerTestOneInput.
// The test build uses it to replay the seed inputs of each target.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *p_argc, char ***p_argv);

int main(int argc, char **argv) {
	if (LLVMFuzzerInitialize) {
		LLVMFuzzerInitialize(&argc, &argv);
	}
	std::vector<std::string> inputs;
	for (int i = 1; i < argc; i++) {
		const std::filesystem::path path(argv[i]);
		if (std::filesystem::is_directory(path)) {
			for (const std::filesystem::directory_entry &e : std::filesystem::directory_iterator(path)) {
				if (e.is_regular_file()) {
					inputs.push_back(e.path().string());
				}
			}
		} else if (std::filesystem::is_regular_file(path)) {
			inputs.push_back(path.string());
		} else {
			fprintf(stderr, "No such seed file or folder: %s\n", argv[i]);
			return 1;
		}
	}
	if (inputs.empty()) {
		fprintf(stderr, "Usage: %s SEED_FOLDER_OR_FILE...\n", argv[0]);
		return 1;
	}
	std::sort(inputs.begin(), inputs.end());

	// An empty input first, as libFuzzer starts.
	LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(""), 0);
	for (const std::string &name : inputs) {
		std::ifstream in(name, std::ios::binary);
		const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		fprintf(stderr, "Running %s (%zu bytes)\n", name.c_str(), bytes.size());
		LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
	}
	printf("%zu inputs run\n", inputs.size() + 1);
	return 0;
}
