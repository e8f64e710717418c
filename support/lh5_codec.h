// CLh5Codec: the LHA -lh5- codec of one method, its decoder and its encoder.
// The setup only ever decodes, so the encoder's working memory is made only
// when a stream is packed.
#pragma once

#include "lh5_decoder.h"
#include "lh5_encoder.h"

#include <memory>

class CCompressMethod;

class CLh5Codec {
public:
    explicit CLh5Codec(CCompressMethod& method) : m_method(method), m_decoder(method) {}

    CLh5Decoder& Decoder() { return m_decoder; }
    CLh5Encoder& Encoder()
    {
        if (!m_encoder) m_encoder = std::make_unique<CLh5Encoder>(m_method);
        return *m_encoder;
    }

private:
    CCompressMethod& m_method;
    CLh5Decoder m_decoder;
    std::unique_ptr<CLh5Encoder> m_encoder;
};
