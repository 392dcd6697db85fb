#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"

class CryptoKey;
class X509Certificate;

// The TLS configuration of a client, an unsafe client or a server; made
// only through the static constructors.
class TLSOptions : public RefCounted {
	GDCLASS(TLSOptions, RefCounted);

	enum Mode : int {
		MODE_CLIENT = 0,
		MODE_CLIENT_UNSAFE = 1,
		MODE_SERVER = 2,
	};

	Mode mode = MODE_CLIENT;
	String common_name;
	Ref<X509Certificate> trusted_ca_chain;
	Ref<X509Certificate> own_certificate;
	Ref<CryptoKey> private_key;

protected:
	static void _bind_methods();

public:
	static Ref<TLSOptions> client(Ref<X509Certificate> p_trusted_chain, const String &p_common_name_override = String());
	static Ref<TLSOptions> client_unsafe(Ref<X509Certificate> p_trusted_chain);
	// Without a trusted chain: the default certificates.
	static Ref<TLSOptions> client();
	static Ref<TLSOptions> client_unsafe();
	static Ref<TLSOptions> server(Ref<CryptoKey> p_own_key, Ref<X509Certificate> p_own_certificate);

	bool is_server() const { return mode == MODE_SERVER; }
	bool is_unsafe_client() const { return mode == MODE_CLIENT_UNSAFE; }
	String get_common_name_override() const { return common_name; }
	Ref<X509Certificate> get_trusted_ca_chain() const;
	Ref<X509Certificate> get_own_certificate() const;
	Ref<CryptoKey> get_private_key() const;

	TLSOptions();
	~TLSOptions() override;
};
