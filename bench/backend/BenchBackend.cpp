// The cost of signing one backend request: the bcrypt token against the rest of the signed
// headers (time stamp, nonce, hash data) alone.
#include <benchmark/benchmark.h>

#include <string>

#include "services/backend/AuthHeaders.h"

namespace {

const std::string KEY = "bench-key-012345678";

void BM_NonceAndHashDataOnly(benchmark::State& state) {
    for (auto _ : state) {
        std::string nonce =
            backend::StringUtils::GetRandomStringWithLength(backend::OrvelBackendAuthService::NONCE_LENGTH);
        std::string data = backend::OrvelBackendAuthService::CreateHashData("1767225600000", nonce, KEY);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_NonceAndHashDataOnly);

void BM_GetAuthHeaders(benchmark::State& state) {
    for (auto _ : state) {
        backend::AuthHeaders headers = backend::OrvelBackendAuthService::GetAuthHeaders(KEY);
        benchmark::DoNotOptimize(headers);
    }
}
BENCHMARK(BM_GetAuthHeaders)->Unit(benchmark::kMillisecond);

}  // namespace
