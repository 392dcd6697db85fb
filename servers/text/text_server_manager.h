#pragma once

#include "servers/text/text_server.h"

// Registry of the text servers, with the primary one every text operation goes to.
class TextServerManager : public Object {
	GDCLASS(TextServerManager, Object);

protected:
	static void _bind_methods();

private:
	static TextServerManager *singleton;

	Ref<TextServer> primary_interface;
	Vector<Ref<TextServer>> interfaces;

public:
	_FORCE_INLINE_ static TextServerManager *get_singleton() {
		return singleton;
	}

	void add_interface(const Ref<TextServer> &p_interface);
	int get_interface_count() const;
	void remove_interface(const Ref<TextServer> &p_interface);
	Ref<TextServer> get_interface(int p_index) const;
	Ref<TextServer> find_interface(const String &p_name) const;
	TypedArray<Dictionary> get_interfaces() const;

	void set_primary_interface(const Ref<TextServer> &p_primary_interface);
	_FORCE_INLINE_ Ref<TextServer> get_primary_interface() const {
		return primary_interface;
	}

	TextServerManager();
	~TextServerManager();
};

#define TS TextServerManager::get_singleton()->get_primary_interface()
