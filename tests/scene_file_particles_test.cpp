// Particle groups in scene files: the particles into the master system and
// the group's chain, the group colour, and the errors of broken particles.
#include <gtest/gtest.h>

#include "scene_file.h"

namespace lumihost {
namespace {

using lumihost::FindElement;
using lumihost::ReadSceneText;
using lumihost::Scene;

TEST(SceneFileParticles, ParticlesGoToTheMasterSystemAndTheGroupsChain) {
  Scene s;
  std::string error;
  ASSERT_TRUE(ReadSceneText(R"({"objects": [
    {"name": "Sparks", "type": "particle_group", "position": [100, 0, 0], "group_color": [1, 0.5, 0],
     "particles": [{"id": 7, "alive": false, "position": [1, 2, 3], "size": 2.5,
                    "age": [1.25, 1], "lifetime": [90, 30]},
                   {"id": -2}]},
    {"name": "Empty", "type": "particle_group"}]})",
                            "p.json", &s, &error))
      << error;
  BaseDocument* doc = s.document.get();
  auto* group = dynamic_cast<ParticleGroup*>(FindElement(doc, "Sparks", &error));
  ASSERT_NE(group, nullptr) << error;
  EXPECT_EQ(group->GetDataInstance()->GetVector(PARTICLE_GROUP_COLOR), LVector(1, 0.5, 0));

  const ParticleLibrary* lib = AsParticleLibrary(CheckLib(PARTICLE_SYSTEM_ID, 0, nullptr));
  ASSERT_NE(lib, nullptr);
  std::vector<Int32> ids;
  for (ParticleNode* n = lib->FirstNode(Interface(group)); n; n = lib->NextNode(n)) ids.push_back(lib->NodeId(n));
  EXPECT_EQ(ids, (std::vector<Int32>{7, -2}));

  ParticleMasterSystem* m = dynamic_cast<ParticleMasterSystem*>(doc->FindSceneHook(PARTICLE_SYSTEM_ID));
  ASSERT_NE(m, nullptr);
  const ParticleState* p = m->FindParticle(7);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->alive);
  EXPECT_EQ(p->position, LVector(1, 2, 3)) << "world coordinates, not moved with the group";
  EXPECT_EQ(p->size, 2.5);
  EXPECT_EQ(p->age.GetNumerator(), 1.25) << "kept as written";
  EXPECT_EQ(p->lifetime.GetNumerator(), 90);
  EXPECT_EQ(p->lifetime.GetDenominator(), 30);

  const ParticleState* d = m->FindParticle(-2);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->alive);
  EXPECT_EQ(d->position, LVector());
  EXPECT_EQ(d->size, 1.0);
  EXPECT_EQ(d->age.Get(), 0.0);
  EXPECT_EQ(d->lifetime.Get(), 0.0);
}

TEST(SceneFileParticles, EveryDocumentHasItsMasterSystem) {
  Scene s;
  std::string error;
  ASSERT_TRUE(ReadSceneText(R"({"objects": []})", "p.json", &s, &error)) << error;
  EXPECT_NE(dynamic_cast<ParticleMasterSystem*>(s.document->FindSceneHook(PARTICLE_SYSTEM_ID)), nullptr);
}

TEST(SceneFileParticles, BrokenParticlesNameTheirPath) {
  struct Case {
    const char* what;
    const char* objects;
    const char* error;
  } cases[] = {
      {"particles on a null", R"([{"type": "null", "particles": []}])",
       "bad.json: objects[0].particles: applies to particle groups only, not to type 5140"},
      {"group colour on a null", R"([{"type": "null", "group_color": [1, 1, 1]}])",
       "bad.json: objects[0].group_color: applies to particle groups only, not to type 5140"},
      {"no id", R"([{"type": "particle_group", "particles": [{"size": 1}]}])",
       "bad.json: objects[0].particles[0]: missing key 'id'"},
      {"id twice across groups",
       R"([{"type": "particle_group", "particles": [{"id": 3}]},
           {"type": "null", "children": [{"type": "particle_group", "particles": [{"id": 3}]}]}])",
       "bad.json: objects[1].children[0].particles[0].id: particle id 3 is already used at objects[0].particles[0]"},
      {"unknown key", R"([{"type": "particle_group", "particles": [{"id": 0, "speed": 1}]}])",
       "bad.json: objects[0].particles[0].speed: unknown key 'speed'; expected one of id, alive, position, size, age, "
       "lifetime"},
      {"time of one number", R"([{"type": "particle_group", "particles": [{"id": 0, "age": 3}]}])",
       "bad.json: objects[0].particles[0].age: expected a time [numerator, denominator], got an integer"},
      {"zero denominator", R"([{"type": "particle_group", "particles": [{"id": 0, "lifetime": [3, 0]}]}])",
       "bad.json: objects[0].particles[0].lifetime[1]: the denominator must be positive, got 0"},
      {"negative denominator", R"([{"type": "particle_group", "particles": [{"id": 0, "age": [3, -1.5]}]}])",
       "bad.json: objects[0].particles[0].age[1]: the denominator must be positive, got -1.5"},
      {"id out of range", R"([{"type": "particle_group", "particles": [{"id": 4294967296}]}])",
       "bad.json: objects[0].particles[0].id: integer 4294967296 is out of the 32-bit range"},
      {"alive as a number", R"([{"type": "particle_group", "particles": [{"id": 0, "alive": 1}]}])",
       "bad.json: objects[0].particles[0].alive: expected true or false, got an integer"},
  };
  for (const Case& c : cases) {
    Scene s;
    std::string error;
    EXPECT_FALSE(ReadSceneText(std::string(R"({"objects": )") + c.objects + "}", "bad.json", &s, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(s.document, nullptr) << c.what;
  }
}

}  // namespace
}  // namespace lumihost
