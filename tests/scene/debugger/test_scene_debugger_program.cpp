// The engine program started under a debugger: the scene messages reach the
// running game and its answers come back over the connection.

#include "tests/scene/main/scene_test_common.h"

#include "core/io/marshalls.h"
#include "scene/debugger/scene_debugger.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char **environ;

namespace {

std::vector<uint8_t> frame(const Array &p_message) {
	int len = 0;
	encode_variant(p_message, nullptr, len);
	std::vector<uint8_t> out(4 + size_t(len));
	encode_uint32(uint32_t(len), out.data());
	encode_variant(p_message, out.data() + 4, len);
	return out;
}

// Reads framed messages until one named p_name arrives or the time is up.
bool read_message(int p_fd, const char *p_name, Array &r_data, std::vector<uint8_t> &r_buffer, int p_timeout_ms) {
	const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(p_timeout_ms);
	while (std::chrono::steady_clock::now() < end) {
		while (r_buffer.size() >= 4) {
			const uint32_t len = decode_uint32(r_buffer.data());
			if (r_buffer.size() < 4 + size_t(len)) {
				break;
			}
			Variant v;
			const Error err = decode_variant(v, r_buffer.data() + 4, int(len), nullptr, false);
			r_buffer.erase(r_buffer.begin(), r_buffer.begin() + 4 + len);
			if (err != OK || v.get_type() != Variant::ARRAY) {
				continue;
			}
			const Array msg = v;
			if (msg.size() == 3 && String(msg[0]) == p_name) {
				r_data = msg[2];
				return true;
			}
		}
		pollfd p = { p_fd, POLLIN, 0 };
		if (::poll(&p, 1, 50) > 0) {
			uint8_t buf[65536];
			const ssize_t got = ::recv(p_fd, buf, sizeof(buf), 0);
			if (got <= 0) {
				return false;
			}
			r_buffer.insert(r_buffer.end(), buf, buf + got);
		}
	}
	return false;
}

// Stops the program however the test ends.
struct ChildGuard {
	pid_t pid = 0;
	~ChildGuard() {
		if (pid > 0) {
			kill(pid, SIGKILL);
			int status = 0;
			waitpid(pid, &status, 0);
		}
	}
};

TEST(SceneDebuggerProgram, RemoteTreeAndInspectorOverTheConnection) {
	ensure_scene_test_env();
	char templ[] = "/tmp/vorel_scene_debugger_XXXXXX";
	const char *dir = mkdtemp(templ);
	ASSERT_NE(dir, nullptr);
	const std::filesystem::path folder(dir);
	std::ofstream(folder / "project.quib") << "config_version=5\n\n[application]\n\nconfig/name=\"Debugged\"\nrun/main_loop_type=\"SceneTree\"\n";
	std::ofstream(folder / "main.vl") << "extends SceneTree\n\nvar t := 0.0\n\nfunc _initialize() -> void:\n\tvar n = Node.new()\n\tn.name = \"Probe\"\n\troot.add_child(n)\n\nfunc _process(delta: float) -> bool:\n\tt += delta\n\treturn t > 8.0\n";

	const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in addr = {};
	addr.sin_family = AF_INET;
	inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
	ASSERT_EQ(::bind(listener, (sockaddr *)&addr, sizeof(addr)), 0);
	ASSERT_EQ(::listen(listener, 1), 0);
	socklen_t alen = sizeof(addr);
	getsockname(listener, (sockaddr *)&addr, &alen);
	const std::string uri = "tcp://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

	const std::string exe = VOREL_TEST_EXECUTABLE;
	const std::string path = folder.string();
	std::vector<std::string> args = { exe, "--headless", "--path", path, "-s", "main.vl", "--remote-debug", uri };
	std::vector<char *> argv;
	for (std::string &a : args) {
		argv.push_back(a.data());
	}
	argv.push_back(nullptr);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	pid_t pid = 0;
	ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
	posix_spawn_file_actions_destroy(&actions);
	ChildGuard guard{ pid };

	pollfd p = { listener, POLLIN, 0 };
	const bool connected = ::poll(&p, 1, 20000) > 0;
	const int conn = connected ? ::accept(listener, nullptr, nullptr) : -1;
	EXPECT_GE(conn, 0) << "the program did not connect";
	if (conn >= 0) {
		// Messages to the game go to its main thread (id 1). The script adds
		// its node when it starts, so the tree is asked for until it shows.
		Array request;
		request.push_back("scene:request_scene_tree");
		request.push_back(1);
		request.push_back(Array());
		const std::vector<uint8_t> bytes = frame(request);
		std::vector<uint8_t> buffer;
		ObjectID probe_id;
		for (int attempt = 0; attempt < 50 && probe_id.is_null(); attempt++) {
			ASSERT_EQ(::send(conn, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
			Array tree_data;
			ASSERT_TRUE(read_message(conn, "scene:scene_tree", tree_data, buffer, 15000));
			SceneDebuggerTree remote;
			remote.deserialize(tree_data);
			ASSERT_FALSE(remote.nodes.is_empty());
			EXPECT_EQ(remote.nodes.front()->get().name, "root");
			for (const SceneDebuggerTree::RemoteNode &n : remote.nodes) {
				if (n.name == "Probe") {
					probe_id = n.id;
				}
			}
			if (probe_id.is_null()) {
				std::this_thread::sleep_for(std::chrono::milliseconds(100));
			}
		}
		ASSERT_TRUE(probe_id.is_valid());

		Array inspect;
		inspect.push_back("scene:inspect_object");
		inspect.push_back(1);
		Array inspect_args;
		inspect_args.push_back(uint64_t(probe_id));
		inspect.push_back(inspect_args);
		const std::vector<uint8_t> bytes2 = frame(inspect);
		ASSERT_EQ(::send(conn, bytes2.data(), bytes2.size(), MSG_NOSIGNAL), ssize_t(bytes2.size()));
		Array object_data;
		ASSERT_TRUE(read_message(conn, "scene:inspect_object", object_data, buffer, 15000));
		SceneDebuggerObject obj;
		obj.deserialize(object_data);
		EXPECT_EQ(obj.id, probe_id);
		EXPECT_EQ(obj.class_name, "Node");
		::close(conn);
	}
	::close(listener);
	std::error_code ec;
	std::filesystem::remove_all(folder, ec);
}

} // namespace
