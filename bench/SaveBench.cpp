// One save of the default account: encryption and the crash-safe write, without the disk sync.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "engine/core/AppPaths.h"
#include "engine/core/World.h"

// Times SaveDataItem on a default account written to a throwaway folder, which becomes the data
// folder before the store exists and is deleted only after the inner block has destroyed the
// world.
static void BM_SaveDefaultAccount(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "laneclash-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so afterwards folder holds
    // the path that was really created.
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary data folder");
        return;
    }
    engine::AppPaths::setDataFolder(folder);
    {
        engine::World world;
        auto* store = world.createObject("store")->addComponent<DataManager>();
        store->mSyncSaves = false;
        store->AddDataItem(AccountConfig::CreateDefaultAccount(), store->mData);
        for (auto _ : state)
            store->SaveDataItem("Account", "Account.dat");
    }
    engine::AppPaths::setDataFolder("");
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveDefaultAccount)->Unit(benchmark::kMicrosecond);
