#pragma once

// Test helper: a text kept on the heap, relocatable by byte copy (unlike a
// short std::string), with deep copies and a live-instance counter.

#include <cstdlib>
#include <cstring>
#include <ostream>

struct HeapText {
	static inline int alive = 0;
	char *text = nullptr;

	HeapText() :
			HeapText("") {}
	HeapText(const char *p_text) :
			text(strdup(p_text)) { alive++; }
	HeapText(const HeapText &p_other) :
			text(strdup(p_other.text)) { alive++; }
	HeapText &operator=(const HeapText &p_other) {
		if (this != &p_other) {
			char *t = strdup(p_other.text);
			free(text);
			text = t;
		}
		return *this;
	}
	~HeapText() {
		free(text);
		alive--;
	}

	bool operator==(const HeapText &p_other) const { return strcmp(text, p_other.text) == 0; }
	bool operator!=(const HeapText &p_other) const { return !(*this == p_other); }
	bool operator<(const HeapText &p_other) const { return strcmp(text, p_other.text) < 0; }
};

inline std::ostream &operator<<(std::ostream &p_os, const HeapText &p_t) {
	return p_os << p_t.text;
}
