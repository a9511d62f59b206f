#include "support/sheetmart/test_certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace kest::test {
namespace {

template <typename T, typename Free>
auto Own(T* object, Free* free) {
    if (!object) throw std::runtime_error("the certificate could not be made");
    return std::unique_ptr<T, Free*>(object, free);
}

template <typename Write>
QByteArray ToPem(Write write) {
    const auto text = Own(BIO_new(BIO_s_mem()), BIO_free);
    write(text.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(text.get(), &data);
    return {data, size};
}

}  // namespace

TestCertificate MakeLoopbackCertificate() {
    constexpr long kYear = 365L * 24 * 3600;
    const auto key = Own(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const auto owned = Own(X509_new(), X509_free);
    X509* certificate = owned.get();
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -kYear);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kYear);
    X509_set_pubkey(certificate, key.get());

    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Simulated Sheetmart"), -1,
                               -1, 0);
    X509_set_issuer_name(certificate, name);
    const auto address =
        Own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"),
            X509_EXTENSION_free);
    X509_add_ext(certificate, address.get(), -1);
    X509_sign(certificate, key.get(), EVP_sha256());

    return {ToPem([&](BIO* text) { PEM_write_bio_X509(text, certificate); }), ToPem([&](BIO* text) {
                PEM_write_bio_PrivateKey(text, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
            })};
}

}  // namespace kest::test
