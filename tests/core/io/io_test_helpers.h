#pragma once

// Test helpers for the file layer: a scratch folder per test and byte and
// text conversions.

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/project_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace io_test {

inline std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

inline String str(const std::string &p_s) {
	return String::utf8(p_s.c_str(), (int)p_s.size());
}

inline Vector<uint8_t> bytes(const std::string &p_s) {
	Vector<uint8_t> v;
	v.resize(p_s.size());
	for (size_t i = 0; i < p_s.size(); i++) {
		v.write[i] = (uint8_t)p_s[i];
	}
	return v;
}

inline std::string text(const Vector<uint8_t> &p_v) {
	return std::string((const char *)p_v.ptr(), p_v.size());
}

inline Vector<uint8_t> pattern(int p_size, uint32_t p_seed = 1) {
	Vector<uint8_t> v;
	v.resize(p_size);
	uint32_t x = p_seed;
	for (int i = 0; i < p_size; i++) {
		x = x * 1103515245u + 12345u;
		// Compressible but not trivial: runs of a few values.
		v.write[i] = uint8_t((x >> 16) % 7 + (i / 100) % 3);
	}
	return v;
}

inline void write_file(const String &p_path, const Vector<uint8_t> &p_data) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::WRITE);
	ASSERT_TRUE(f.is_valid()) << u8(p_path);
	f->store_buffer(p_data);
}

inline Vector<uint8_t> read_file(const String &p_path) {
	return FileAccess::get_file_as_bytes(p_path);
}

// A fresh folder under /tmp for each test, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
	String dir;

	void SetUp() override {
		const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
		dir = String("/tmp/vorel_io_") + itos(getpid()) + "_" + info->test_suite_name() + "_" + info->name();
		const std::string cmd = "rm -rf '" + u8(dir) + "'";
		(void)system(cmd.c_str());
		ASSERT_EQ(DirAccess::make_dir_recursive_absolute(dir), OK);
	}

	void TearDown() override {
		const std::string cmd = "rm -rf '" + u8(dir) + "'";
		(void)system(cmd.c_str());
	}

	String path(const char *p_name) const { return dir.path_join(p_name); }
};

// Makes "res://" resolve to a folder for the life of the guard.
class ResourceRoot {
	static String &root() {
		static String r;
		return r;
	}
	static String _resource_path() { return root(); }
	static String _globalize(const String &p_path) {
		if (p_path.begins_with("res://")) {
			return ProjectPaths::replace_root(p_path, "res://", root());
		}
		return p_path;
	}

public:
	explicit ResourceRoot(const String &p_root) {
		root() = p_root;
		ProjectPaths::resource_path_func = _resource_path;
		ProjectPaths::globalize_path_func = _globalize;
	}
	~ResourceRoot() {
		ProjectPaths::resource_path_func = nullptr;
		ProjectPaths::globalize_path_func = nullptr;
		ProjectPaths::uid_to_path_func = nullptr;
	}
};

} // namespace io_test
