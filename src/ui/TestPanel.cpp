// The developer money buttons.
#include "ui/TestPanel.h"

#include <string>

#include "core/DataManager.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Text.h"
#include "ui/GaragePanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

// Adds Item to the stored balance, stopping at the ends of the int range, then saves the account
// and refreshes the balances on show. Without a DataManager nothing happens.
void TestPanel::OnClickCoinUp(int Item) {
    DataManager* data = DataManager::mInstance;
    if (!data) return;
    const int money = engine::saturatingAdd(data->GetAccountInt("Account.Money"), Item);
    if (mHomePanel && mHomePanel->mMoneyText)
        mHomePanel->mMoneyText->setText(engine::formatN0(money));
    data->AddData("Account.Money", std::to_string(money), "");
    data->SaveDataItem("Account", "Account.dat");
    // Comes after the store, since UpdateCurrentMoney is given no amount.
    if (MainUI::mInstance && MainUI::mInstance->mGaragePanel)
        MainUI::mInstance->mGaragePanel->UpdateCurrentMoney();
}
