// ReportWriter: the economy report's files in one folder: the numbers as CSV, a PNG plot per
// question, and index.html, the page a designer opens, which shows the plots and key figures and
// links every file.
#pragma once

#include <string>
#include <vector>

#include "balance/EconomyReport.h"

class ReportWriter {
  public:
    // Files written, as names in the folder: races.csv, summary.csv, and per mode <mode>-money,
    // <mode>-afford, <mode>-ranks and <mode>-levels as .csv and .png; index.html last.
    // notes: lines the page shows above the figures (runs that stopped early, for one).
    static bool Write(const std::string& folder, const std::vector<EconomyReport>& reports,
                      const std::vector<std::string>& notes, std::string* error);
};
