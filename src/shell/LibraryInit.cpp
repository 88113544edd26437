/*
 * Pairs one successful curl_global_init with one curl_global_cleanup; after a failure, calling
 * Initialise again makes a new attempt.
 */
#include "shell/LibraryInit.h"

#include <curl/curl.h>

namespace crv {

NetworkLibrary::~NetworkLibrary()
{
    if (m_initialised)
        curl_global_cleanup();
}

bool NetworkLibrary::Initialise()
{
    if (!m_initialised)
        m_initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return m_initialised;
}

} // namespace crv
