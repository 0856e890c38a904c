#pragma once
// A 20-layer drawing of 840 x 1080 like a real coat of arms: an opaque
// field, charges with anti-aliased (partly opaque) edges, a half-transparent
// overlay, the transparent rest, and a shield image 0 whose outside is
// opaque and inside transparent.

#include "document/Drawing.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <memory>

namespace qiro::bench {

constexpr int kLayers = 20;
constexpr int kWidth = 840;
constexpr int kHeight = 1080;

// Built with the image insertion of the program, so that the layers' files
// are in the working folder (tempFolder + "Bench/") as after a real session.
std::unique_ptr<Drawing> layeredDrawing(const QString& tempFolder, const QString& file);

// The baseline the drawing benchmarks are measured against: each iteration
// copies the bytes of every layer (colour bitmap and opacity map) once.
void copyLayers(benchmark::State& state, const Drawing& d);

} // namespace qiro::bench
