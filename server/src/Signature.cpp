/*
 * Builds every signature from two nested MD5 digests, joining the inner digest as text to the
 * remaining inputs, so the order of the pieces is part of the result.
 */
#include "Signature.h"

#include "Crypto.h"

namespace rv::server {
namespace {

std::string Cat(std::string_view a, std::string_view b) {
    return std::string(a).append(b);
}

}  // namespace

std::string Signature::ForTime(std::string_view accessToken, std::string_view board,
                               std::string_view timeScore) {
    return Crypto::Md5Hex(Cat(board, Crypto::Md5Hex(Cat(accessToken, timeScore))));
}

// Token and board trade places compared with ForTime: the board goes into the inner hash, the
// token into the outer.
std::string Signature::ForSurvive(std::string_view accessToken, std::string_view board,
                                  std::string_view surviveScore) {
    return Crypto::Md5Hex(Cat(accessToken, Crypto::Md5Hex(Cat(board, surviveScore))));
}

// No score enters the inner hash here; the outer text is survive score, inner digest, time score.
std::string Signature::ForAll(std::string_view accessToken, std::string_view board,
                              std::string_view timeScore, std::string_view surviveScore) {
    return Crypto::Md5Hex(Cat(Cat(surviveScore, Crypto::Md5Hex(Cat(board, accessToken))), timeScore));
}

}  // namespace rv::server
