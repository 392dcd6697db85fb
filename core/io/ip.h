#pragma once

#include "core/io/ip_address.h"
#include "core/object/object.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/variant/array.h"
#include "core/variant/type_info.h"

struct _IP_ResolverPrivate;

// Host-name resolution: blocking lookups, a table of queued lookups served
// by one resolver thread, and a cache of answers. The platform subclass
// does the actual lookups and lists the network interfaces.
class IP : public Object {
	GDCLASS(IP, Object);

public:
	enum ResolverStatus : int {
		RESOLVER_STATUS_NONE,
		RESOLVER_STATUS_WAITING,
		RESOLVER_STATUS_DONE,
		RESOLVER_STATUS_ERROR,
	};

	enum Type : int {
		TYPE_NONE = 0,
		TYPE_IPV4 = 1,
		TYPE_IPV6 = 2,
		TYPE_ANY = 3,
	};

	enum {
		RESOLVER_MAX_QUERIES = 256,
		RESOLVER_INVALID_ID = -1
	};

	typedef int ResolverID;

	struct Interface_Info {
		String name;
		String name_friendly;
		String index;
		List<IPAddress> ip_addresses;
	};

private:
	_IP_ResolverPrivate *resolver = nullptr;

protected:
	static IP *singleton;
	static void _bind_methods();

	PackedStringArray _get_local_addresses() const;
	Array _get_local_interfaces() const;
	String _resolve_hostname_text(const String &p_hostname, Type p_type) { return String(resolve_hostname(p_hostname, p_type)); }
	String _get_resolve_item_address(ResolverID p_id) const { return String(get_resolve_item_address(p_id)); }

	static IP *(*_create)();

public:
	IPAddress resolve_hostname(const String &p_hostname, Type p_type = TYPE_ANY);
	PackedStringArray resolve_hostname_addresses(const String &p_hostname, Type p_type = TYPE_ANY);
	// Queued lookups.
	ResolverID resolve_hostname_queue_item(const String &p_hostname, Type p_type = TYPE_ANY);
	ResolverStatus get_resolve_item_status(ResolverID p_id) const;
	IPAddress get_resolve_item_address(ResolverID p_id) const;
	Array get_resolve_item_addresses(ResolverID p_id) const;
	void erase_resolve_item(ResolverID p_id);
	void clear_cache(const String &p_hostname = "");

	virtual void get_local_addresses(List<IPAddress> *r_addresses) const;
	// Appends every address found for the host.
	virtual void _resolve_hostname(List<IPAddress> &r_addresses, const String &p_hostname, Type p_type = TYPE_ANY) const = 0;
	virtual void get_local_interfaces(HashMap<String, Interface_Info> *r_interfaces) const = 0;

	// The address the text names: a literal address, else the first answer
	// of a blocking lookup of any type; invalid when there is none.
	static IPAddress address_from_text(const String &p_text);

	static IP *get_singleton() { return singleton; }
	static IP *create();
	static void set_create_func(IP *(*p_create)()) { _create = p_create; }
	static bool has_create_func() { return _create != nullptr; }

	IP();
	~IP() override;
};

VARIANT_ENUM_CAST(IP::Type);
VARIANT_ENUM_CAST(IP::ResolverStatus);
