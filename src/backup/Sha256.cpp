/*
 * Wraps an OpenSSL EVP digest context set to SHA-256, held behind a pointer to a struct that only
 * this file defines.
 */
#include "Sha256.h"

#include <new>
#include <openssl/evp.h>

struct Sha256::Context
{
    EVP_MD_CTX *md = nullptr;
};

Sha256::Sha256() : m_context(new Context)
{
    m_context->md = EVP_MD_CTX_new();
    if (!m_context->md || EVP_DigestInit_ex(m_context->md, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(m_context->md);
        delete m_context;
        // A context that cannot be made or initialised is reported as an allocation failure, after
        // freeing whatever was made.
        throw std::bad_alloc();
    }
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context->md);
    delete m_context;
}

void Sha256::add(const char *data, qint64 size)
{
    EVP_DigestUpdate(m_context->md, data, size_t(size));
}

QByteArray Sha256::hexResult()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->md, digest, &length);
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}
