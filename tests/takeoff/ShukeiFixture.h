// A project with take-off results for the totals tests: rooms and their
// item rows are saved by the take-off's own writer ("FiniFinal1.vrb"),
// the work types written as the finishes schedule writes them, and the
// totals data pointed at the folders.
#pragma once

#include <string>
#include <vector>

#include "finishes/FiniRecordFiles.h"
#include "takeoff/TakeoffFixture.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/totals/ShukeiRefresh.h"

namespace vorb::test {

struct ItemSpec {
  int32_t code;
  std::string name;
  float quantity;
  std::string workType = "内装";
  std::string unit = "m2";
  std::string spec = "";
  float price = 0;
  std::string type = "";
};

struct ShukeiFixture : TakeoffFixture {
  TFiniShukeiData s;
  std::vector<std::string> workTypes{"内装", "左官", "塗装"};

  void Room(const std::string& name, int32_t tab, int32_t mul, const std::vector<ItemSpec>& rows,
            const std::string& underlay = "") {
    std::vector<CfItemRec> items;
    for (const auto& x : rows) {
      CfItemRec it;
      it.SetI32(8, x.code);
      it.SetF32(12, x.quantity);
      it.SetStr(16, 100, x.name);
      it.SetStr(117, 100, x.spec);
      it.SetStr(218, 20, x.unit);
      it.SetStr(239, 100, x.workType);
      it.SetF32(1060, x.price);
      it.SetStr(1064, 100, x.type.empty() ? std::string() : x.type + "\\");
      items.push_back(it);
    }
    AddRoom(d, name, tab, mul, underlay, items);
  }

  // Saves the take-off (its writer makes "FiniFinal1.vrb"), writes the work
  // types and loads the totals.
  void SaveAndLoad() {
    ASSERT_TRUE(SaveTakeoffData(d));
    std::vector<WorkTypeRec> kouji;
    for (const auto& w : workTypes) {
      WorkTypeRec k;
      k.SetStr(0, 100, w);
      kouji.push_back(k);
    }
    auto bytes = EncodeRawRecords(kouji);
    WriteBytes(work / "FiniKouji.vrb", std::string(bytes.begin(), bytes.end()));
    Load();
  }
  void Load() {
    s.WorkFolder = work;
    s.ShareFolder = share;
    LoadShukei(s);
  }
  bool Show(int view) {
    s.Set.View = view;
    return RefreshShukeiView(s, {"0.86-1.04", "0.76-0.98", "0.70-0.85", "1.66-2.45", "0.76-1.04"});
  }
  // The sheet's column as texts from row 1.
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> out;
    for (int r = 1; r < s.Sheet.RowCount(); ++r) out.push_back(s.Sheet.At(col, r));
    return out;
  }
};

}  // namespace vorb::test
