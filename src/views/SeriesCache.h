#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace crv {

// A result computed over all bars of a chart, kept while its inputs and parameters
// stay the same. The formulas look only at a bar and the bars before it, so the
// result over the bars up to a window's last bar is the start of this one: moving
// the window slices it instead of computing again.
template <typename Result> class SeriesCache {
public:
    // The result of `compute` for these inputs and parameters; computed again only
    // when one of them differs, bit for bit, from the last call's.
    template <typename Compute>
    const Result& Get(std::initializer_list<const std::vector<float>*> inputs, std::initializer_list<int> parameters,
                      Compute compute)
    {
        if (!m_valid || !Same(inputs, parameters)) {
            m_inputs.clear();
            for (const std::vector<float>* input : inputs)
                m_inputs.push_back(*input);
            m_parameters.assign(parameters);
            m_result = compute();
            m_valid = true;
        }
        return m_result;
    }

private:
    bool Same(std::initializer_list<const std::vector<float>*> inputs, std::initializer_list<int> parameters) const
    {
        if (inputs.size() != m_inputs.size() ||
            !std::equal(parameters.begin(), parameters.end(), m_parameters.begin(), m_parameters.end()))
            return false;
        auto kept = m_inputs.begin();
        for (const std::vector<float>* input : inputs) {
            if (input->size() != kept->size() ||
                (!input->empty() && std::memcmp(input->data(), kept->data(), input->size() * sizeof(float)) != 0))
                return false;
            ++kept;
        }
        return true;
    }

    bool m_valid = false;
    std::vector<std::vector<float>> m_inputs;
    std::vector<int> m_parameters;
    Result m_result{};
};

} // namespace crv
