#pragma once

namespace crv {

// The network library the downloads use (libcurl), initialised once for the
// process before any thread starts, and released when this object goes.
class NetworkLibrary {
public:
    NetworkLibrary() = default;
    ~NetworkLibrary();
    NetworkLibrary(const NetworkLibrary&) = delete;
    NetworkLibrary& operator=(const NetworkLibrary&) = delete;

    // False when the library could not be initialised.
    bool Initialise();

private:
    bool m_initialised = false;
};

} // namespace crv
