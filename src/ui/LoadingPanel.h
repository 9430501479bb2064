// LoadingPanel: the loading screen's bar and label, which later doubles as the overlay of the
// rewarded-video wait (its spinner and its no-video notice). It outlives the loading scene.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LoadingPanel : public engine::Component {
  public:
    static constexpr const char* kPercentTweenId = "loading_percent_target";

    static LoadingPanel* mInstance;

    engine::Ref<engine::GameObject> mProgressRoot;  // the bar and its label
    engine::Ref<engine::Image> mBackGround;
    engine::Ref<engine::Image> mIcon;
    engine::Ref<engine::Image> mProgressBar;  // its fill shows the progress, 0..1
    engine::Ref<engine::Text> mProgressText;
    engine::Ref<engine::GameObject> mCircleRoot;  // the spinner of the video wait
    float mCurrentPercent = 0.0f;
    float mSpeed = 10.0f;  // fractions of the bar per second
    std::string mCurrentStep = "正在解压文件:";
    engine::Ref<engine::GameObject> mNoVideoRoot;  // the notice that no video is available

    LoadingPanel();
    ~LoadingPanel() override;

    // Runs the bar to percent (0..1), labelled with the localized text of the term step_name.
    void UpdateProgress(float percent, const std::string& step_name);
    void UpdatePercent(float percent);
    // The no-video notice's close button: dismisses the notice and the panel under it.
    void OnClickCloseNoVideo();
};
