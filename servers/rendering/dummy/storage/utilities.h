#pragma once

#include "servers/rendering/storage/utilities.h"

namespace RendererDummy {

// Frees any id of the dummy storages and answers the device queries.
class Utilities : public RendererUtilities {
	static Utilities *singleton;

public:
	static Utilities *get_singleton() { return singleton; }

	RS::InstanceType get_base_type(RID p_rid) const override;
	bool free(RID p_rid) override;
	void base_update_dependency(RID p_base, DependencyTracker *p_instance) override;
	bool has_os_feature(const String &p_feature) const override;

	Utilities() { singleton = this; }
	~Utilities() override { singleton = nullptr; }
};

} // namespace RendererDummy
