#pragma once

namespace dv {

class SceneObject;

// Static geometry merging, so that a scene of many small parts costs few draw calls.
struct StaticBatch {
  // Merges the running, opaque mesh renderers under `root` that share a material, shadow
  // flags and layer into one mesh per group and per square cell of `cellSize` metres, counted
  // from the corner of the merged geometry (so that culling still skips far parts). The merged
  // meshes hang under `root` in objects named "Static Batch"; the merged renderers are switched off
  // and report batched(). The batches and the renderers left alone report staticScenery(). Use it
  // on scenery that never moves or hides on its own: the batch follows only `root`. Returns how
  // many batches were made.
  static int merge(SceneObject& root, float cellSize = 64);
};

}  // namespace dv
