#pragma once

#include "core/io/ip.h"

// Host-name lookups through the system resolver and the interface list
// through getifaddrs.
class IPUnix : public IP {
	GDCLASS(IPUnix, IP);

	static IP *_create_unix();

public:
	void _resolve_hostname(List<IPAddress> &r_addresses, const String &p_hostname, Type p_type = TYPE_ANY) const override;
	void get_local_interfaces(HashMap<String, Interface_Info> *r_interfaces) const override;

	static void make_default();
};
