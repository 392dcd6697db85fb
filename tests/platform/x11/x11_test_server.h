#pragma once

// A private X server for the window tests: Xvfb on a free display number,
// started once per test suite, with DISPLAY pointing at it while it runs, and
// a second client connection ("peer") that plays the other programs: it reads
// what the engine asked of the server and sends input through XTest.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class XvfbServer {
	pid_t pid = -1;
	std::string old_display;
	bool had_display = false;

public:
	std::string display_name;

	bool start() {
		int fds[2];
		if (pipe(fds) != 0) {
			return false;
		}
		pid = fork();
		if (pid == 0) {
			close(fds[0]);
			const std::string fd = std::to_string(fds[1]);
			execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset", (char *)nullptr);
			_exit(127);
		}
		close(fds[1]);
		std::string number;
		char c;
		pollfd p = { fds[0], POLLIN, 0 };
		while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
			number += c;
		}
		close(fds[0]);
		if (number.empty()) {
			stop();
			return false;
		}
		display_name = ":" + number;
		const char *old = getenv("DISPLAY");
		had_display = old != nullptr;
		old_display = old ? old : "";
		setenv("DISPLAY", display_name.c_str(), 1);
		return true;
	}

	void stop() {
		if (pid > 0) {
			kill(pid, SIGTERM);
			waitpid(pid, nullptr, 0);
			pid = -1;
		}
		if (had_display) {
			setenv("DISPLAY", old_display.c_str(), 1);
		} else {
			unsetenv("DISPLAY");
		}
	}
};

// A server shared by the tests of a suite: started by the suite's set-up
// (null when Xvfb does not start), stopped by its tear-down.
inline XvfbServer *xvfb_start_for_suite() {
	XvfbServer *server = new XvfbServer;
	if (!server->start()) {
		delete server;
		return nullptr;
	}
	return server;
}

inline void xvfb_stop_for_suite(XvfbServer *&r_server) {
	if (r_server) {
		r_server->stop();
		delete r_server;
		r_server = nullptr;
	}
}

// XTest, loaded at run time: the engine itself does not link it.
struct XTestFunctions {
	typedef int (*KeyFn)(Display *, unsigned int, Bool, unsigned long);
	typedef int (*ButtonFn)(Display *, unsigned int, Bool, unsigned long);
	typedef int (*MotionFn)(Display *, int, int, int, unsigned long);
	KeyFn key = nullptr;
	ButtonFn button = nullptr;
	MotionFn motion = nullptr;

	bool load() {
		void *lib = dlopen("libXtst.so.6", RTLD_NOW);
		if (!lib) {
			return false;
		}
		key = (KeyFn)dlsym(lib, "XTestFakeKeyEvent");
		button = (ButtonFn)dlsym(lib, "XTestFakeButtonEvent");
		motion = (MotionFn)dlsym(lib, "XTestFakeMotionEvent");
		return key && button && motion;
	}
};

inline std::vector<unsigned char> x11_read_property(Display *p_display, Window p_window, const char *p_property, Atom *r_type = nullptr, int *r_format = nullptr) {
	std::vector<unsigned char> out;
	Atom type = 0;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char *data = nullptr;
	if (XGetWindowProperty(p_display, p_window, XInternAtom(p_display, p_property, False), 0, 1 << 20, False, AnyPropertyType, &type, &format, &count, &after, &data) == Success && data) {
		const size_t unit = format == 32 ? sizeof(long) : size_t(format / 8);
		out.assign(data, data + count * unit);
	}
	if (data) {
		XFree(data);
	}
	if (r_type) {
		*r_type = type;
	}
	if (r_format) {
		*r_format = format;
	}
	return out;
}

inline std::vector<long> x11_read_longs(Display *p_display, Window p_window, const char *p_property) {
	const std::vector<unsigned char> bytes = x11_read_property(p_display, p_window, p_property);
	std::vector<long> out(bytes.size() / sizeof(long));
	if (!out.empty()) {
		memcpy(out.data(), bytes.data(), out.size() * sizeof(long));
	}
	return out;
}
