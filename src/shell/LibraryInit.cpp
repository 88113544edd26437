#include "shell/LibraryInit.h"

#include "download/HttpClient.h"

namespace crv {

NetworkLibrary::~NetworkLibrary()
{
    if (m_initialised)
        ReleaseHttpLibrary();
}

bool NetworkLibrary::Initialise()
{
    if (!m_initialised)
        m_initialised = AcquireHttpLibrary();
    return m_initialised;
}

} // namespace crv
