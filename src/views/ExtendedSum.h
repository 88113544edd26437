#pragma once

namespace crv {

// A running sum of floats held as an unevaluated pair of doubles (about 106 bits).
// long double would be 64, 80 or 128 bits depending on the platform; this pair uses
// only IEEE double additions, so the same inputs give the same sum everywhere.
class ExtendedSum {
public:
    void Add(double value)
    {
        // Error-free addition: hi + err is exactly m_hi + value.
        const double hi = m_hi + value;
        const double bp = hi - m_hi;
        const double err = (m_hi - (hi - bp)) + (value - bp);
        m_hi = hi;
        m_lo += err;
        Normalise();
    }
    void Subtract(double value) { Add(-value); }

    // The sum rounded to one double.
    double Value() const { return m_hi + m_lo; }

private:
    void Normalise()
    {
        const double hi = m_hi + m_lo;
        m_lo = m_lo - (hi - m_hi);
        m_hi = hi;
    }

    double m_hi = 0;
    double m_lo = 0;
};

} // namespace crv
