// The analytics vocabulary: every name as the analytics back end receives it, misspellings and all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/FirebaseEvent.h"

namespace {

// Pairs a constant from the code with the text it must have. Rows are filled by position, constant
// first and literal second, so the order of these two fields matters. Nothing here finds constants
// by itself: a new one is checked only after it gets its own row, and the expected number of words
// further down has to grow with it.
struct Word {
    // A plain pointer that owns nothing. The table is built before main runs, so the constant must
    // already be usable then, and its characters must live as long as the program does.
    const char* constant;
    // Typed out as a literal and never derived from the constant's name, because the two often
    // differ: LEVEL_ZIGZAG_START is sent as x_level_zigzac_start and VALUE_UPGRADE_SPEED as
    // update_speed. Even related words are spelled differently, such as unlock_car_diamon beside
    // unlock_skin_diamond, so copying a neighbouring row calls for care.
    const char* expected;
};

// One row per constant, written out from the analytics plan, not from the code.
const std::vector<Word> kWords = {
    {FirebaseEvent::SCREEN_LOADING, "x_screen_loading"},
    {FirebaseEvent::SCREEN_MAIN_CITY, "x_screen_main_city"},
    {FirebaseEvent::SCREEN_MISSION, "x_screen_mission"},
    {FirebaseEvent::LEVEL_RADA_START, "x_level_rada_start"},
    {FirebaseEvent::LEVEL_SHIP_START, "x_level_ship_start"},
    {FirebaseEvent::LEVEL_MEGARAMP_START, "x_level_megaramp_start"},
    {FirebaseEvent::LEVEL_ZIGZAG_START, "x_level_zigzac_start"},
    {FirebaseEvent::LEVEL_ROPEBANK_START, "x_level_ropebank_start"},
    {FirebaseEvent::LEVEL_RADA_WIN, "x_level_rada_win"},
    {FirebaseEvent::LEVEL_SHIP_WIN, "x_level_ship_win"},
    {FirebaseEvent::LEVEL_MEGARAMP_WIN, "x_level_megaramp_win"},
    {FirebaseEvent::LEVEL_ZIGZAG_WIN, "x_level_zigzac_win"},
    {FirebaseEvent::LEVEL_ROPEBANK_WIN, "x_level_ropebank_win"},
    {FirebaseEvent::LEVEL_RADA_FAIL, "x_level_rada_fail"},
    {FirebaseEvent::LEVEL_SHIP_FAIL, "x_level_ship_fail"},
    {FirebaseEvent::LEVEL_MEGARAMP_FAIL, "x_level_megaramp_fail"},
    {FirebaseEvent::LEVEL_ZIGZAG_FAIL, "x_level_zigzac_fail"},
    {FirebaseEvent::LEVEL_ROPEBANK_FAIL, "x_level_ropebank_fail"},
    {FirebaseEvent::POPUP_CRASH_SHOW, "x_popup_crash_show"},
    {FirebaseEvent::POPUP_CRASH_MONEY, "x_popup_crash_money"},
    {FirebaseEvent::POPUP_CRASH_VIDEO, "x_popup_crash_video"},
    {FirebaseEvent::POPUP_CRASH_X, "x_popup_crash_x"},
    {FirebaseEvent::POPUP_TRAFFIC_FINE_SHOW, "x_popup_traffic_fine_show"},
    {FirebaseEvent::POPUP_TRAFFIC_FINE_MONEY, "x_popup_traffic_fine_money"},
    {FirebaseEvent::POPUP_TRAFFIC_FINE_VIDEO, "x_popup_traffic_fine_video"},
    {FirebaseEvent::POPUP_TRAFFIC_FINE_X, "x_popup_traffic_fine_x"},
    {FirebaseEvent::POPUP_MISSION_SHOW, "x_popup_mission_show"},
    {FirebaseEvent::POPUP_MISSION_GIVEUP, "x_popup_mission_giveup"},
    {FirebaseEvent::POPUP_MISSION_ACCEPT, "x_popup_mission_accept"},
    {FirebaseEvent::POPUP_MISSION_AUTOACCEPT, "x_popup_mission_autoaccept"},
    {FirebaseEvent::PASSKM_5, "x_passkm_5"},
    {FirebaseEvent::PASSKM_10, "x_passkm_10"},
    {FirebaseEvent::PASSKM_15, "x_passkm_15"},
    {FirebaseEvent::PASSKM_20, "x_passkm_20"},
    {FirebaseEvent::PASSKM_30, "x_passkm_30"},
    {FirebaseEvent::PASSKM_40, "x_passkm_40"},
    {FirebaseEvent::UNLOCK_CAR, "Unlock_"},
    {FirebaseEvent::CHOOSE_CAR, "CHOOSE_CAR_"},
    {FirebaseEvent::PLAY_START_COUNT, "x_play_start_count_"},
    {FirebaseEvent::CUSTOM, "x_custom"},
    {FirebaseEvent::DAILY_GOAL, "x_daily_goal"},
    {FirebaseEvent::ACHIEVEMENT_DAILY, "x_daily_achievement"},
    {FirebaseEvent::GOAL_DAILY_BIGGIFT, "x_daily_goal_biggift"},
    {FirebaseEvent::COMPLETE_ALPHABET, "x_complete_alphabet"},
    {FirebaseEvent::PARAM_MISSION, "mission"},
    {FirebaseEvent::PARAM_LEVEL, "level"},
    {FirebaseEvent::PARAM_REASON, "reason"},
    {FirebaseEvent::PARAM_TYPE, "type"},
    {FirebaseEvent::PARAM_PASSKM, "passkm"},
    {FirebaseEvent::PARAM_SKIN, "skin"},
    {FirebaseEvent::PARAM_COLOR, "color"},
    {FirebaseEvent::PARAM_TIRE, "tire"},
    {FirebaseEvent::PARAM_RIM, "rim"},
    {FirebaseEvent::PARAM_DISHBRAKE, "dishbrake"},
    {FirebaseEvent::PARAM_SMOKE, "smoke"},
    {FirebaseEvent::PARAM_DESTROY_OBSTACLES, "destroy_obstacles"},
    {FirebaseEvent::PARAM_COLLECTION_COIN, "collection_coin"},
    {FirebaseEvent::PARAM_OPEN, "open"},
    {FirebaseEvent::PARAM_GOAL_COMBO, "goal_combo_"},
    {FirebaseEvent::PARAM_EARN_MONEY, "earn_money"},
    {FirebaseEvent::PARAM_SPEND_MONEY, "spend_money"},
    {FirebaseEvent::PARAM_EARN_MONEY_POSITON, "earn_money_possition"},
    {FirebaseEvent::PARAM_SPEND_MONEY_POSITON, "spend_money_possition"},
    {FirebaseEvent::VALUE_MISSION_SHIP, "ship_mission"},
    {FirebaseEvent::VALUE_MISSION_RADA, "rada_mission"},
    {FirebaseEvent::VALUE_MISSION_MEGARAMP, "megaramp_mission"},
    {FirebaseEvent::VALUE_MISSION_ZIGZAG, "zigzac_mission"},
    {FirebaseEvent::VALUE_MISSION_ROPEBANK, "ropebank_mission"},
    {FirebaseEvent::VALUE_MAIN_CITY, "main_city"},
    {FirebaseEvent::VALUE_TIME_OUT, "time_out"},
    {FirebaseEvent::VALUE_DEAD_ZONE, "dead_zone"},
    {FirebaseEvent::VALUE_CAR_BROKE_MISSION, "car_broke_misson"},
    {FirebaseEvent::VALUE_KM, "km"},
    {FirebaseEvent::VALUE_COIN, "coin"},
    {FirebaseEvent::VALUE_DIAMON, "diamon"},
    {FirebaseEvent::VALUE_ADS, "ads"},
    {FirebaseEvent::VALUE_FREE, "free"},
    {FirebaseEvent::VALUE_IAP, "IAP"},
    {FirebaseEvent::VALUE_DAILY, "daily"},
    {FirebaseEvent::VALUE_UPGRADE_CAR, "upgrade_car"},
    {FirebaseEvent::VALUE_CUSTOM_CAR, "custom_car"},
    {FirebaseEvent::VALUE_UNLOCK_CAR, "unlock_car"},
    {FirebaseEvent::VALUE_AIR_TIME, "air_time"},
    {FirebaseEvent::VALUE_USE_NITRO, "use_nitro"},
    {FirebaseEvent::VALUE_X3_COINS, "x3_coins"},
    {FirebaseEvent::VALUE_X6_MAINCITY_COINS, "x6_maincity_coin"},
    {FirebaseEvent::VALUE_X2_DAILY_COIN, "x2_daily_coin"},
    {FirebaseEvent::VALUE_X2_DAILY_GEM, "x2_daily_diamon"},
    {FirebaseEvent::VALUE_COIN_WIN, "win_coin"},
    {FirebaseEvent::VALUE_COIN_DAILYREWARD, "dailyreward_coin"},
    {FirebaseEvent::VALUE_DIAMON_DAILYREWARD, "dailyreward_diamon"},
    {FirebaseEvent::VALUE_FAIL_COIN, "fail_coins"},
    {FirebaseEvent::VALUE_MAIN_CITY_DIAMON, "main_city_diamond"},
    {FirebaseEvent::VALUE_KM_DIAMON, "km_diamond"},
    {FirebaseEvent::VALUE_KM_COIN, "km_coin"},
    {FirebaseEvent::VALUE_FREE_ADS_DIAMOND, "free_ads_diamond"},
    {FirebaseEvent::VALUE_GIFT_DIAMOND, "gift_diamond"},
    {FirebaseEvent::VALUE_GIFT_COIN, "gift_coin"},
    {FirebaseEvent::VALUE_COMMERCIAL_COIN, "commercial_coin"},
    {FirebaseEvent::VALUE_COMMERCIAL_COIN_X2, "commercial_coin_x2"},
    {FirebaseEvent::VALUE_DESTROY_AICAR, "destroy_aicar"},
    {FirebaseEvent::VALUE_DAILY_GOAL_COIN, "daily_goal_coin"},
    {FirebaseEvent::VALUE_DAILY_GOAL_DIAMON, "daily_goal_diamond"},
    {FirebaseEvent::VALUE_DAILY_ACHIEVEMENT_DIAMON, "daily_achievement_diamond"},
    {FirebaseEvent::VALUE_UNLOCK_CAR_COIN, "unlock_car_coin"},
    {FirebaseEvent::VALUE_UNLOCK_CAR_DIAMON, "unlock_car_diamon"},
    {FirebaseEvent::VALUE_UNLOCK_SKIN_COIN, "unlock_skin_coin"},
    {FirebaseEvent::VALUE_UNLOCK_COLOR_COIN, "unlock_color_coin"},
    {FirebaseEvent::VALUE_UNLOCK_TIRE_COIN, "unlock_tire_coin"},
    {FirebaseEvent::VALUE_UNLOCK_RIM_COIN, "unlock_rim_coin"},
    {FirebaseEvent::VALUE_UNLOCK_DISHBRAKE_COIN, "unlock_dishbrake_coin"},
    {FirebaseEvent::VALUE_UNLOCK_SMOKE_COIN, "unlock_smoke_coin"},
    {FirebaseEvent::VALUE_UNLOCK_SKIN_DIAMON, "unlock_skin_diamond"},
    {FirebaseEvent::VALUE_UNLOCK_COLOR_DIAMON, "unlock_color_diamond"},
    {FirebaseEvent::VALUE_UNLOCK_TIRE_DIAMON, "unlock_tire_diamond"},
    {FirebaseEvent::VALUE_UNLOCK_RIM_DIAMON, "unlock_rim_diamond"},
    {FirebaseEvent::VALUE_UNLOCK_DISHBRAKE_DIAMON, "unlock_dishbrake_diamond"},
    {FirebaseEvent::VALUE_UNLOCK_SMOKE_DIAMON, "unlock_smoke_diamond"},
    {FirebaseEvent::VALUE_UPGRADE_SPEED, "update_speed"},
    {FirebaseEvent::VALUE_UPGRADE_ACCEL, "update_accel"},
    {FirebaseEvent::VALUE_UPGRADE_HANDLING, "update_handling"},
    {FirebaseEvent::VALUE_UPGRADE_NITRO, "update_nitro"},
    {FirebaseEvent::VALUE_FIX_CAR, "fix_car"},
    {FirebaseEvent::VALUE_WANTED_5_STARS, "wanted_5_stars"},
};

// Fixes the spelling of each listed word. Tidying up a constant's text, even by correcting an
// obvious typo, fails here, because the back end would see it as a different name.
TEST(FirebaseEventTest, EveryConstantHasItsExactText) {
    // EXPECT_STREQ compares characters rather than addresses and respects case, so IAP, Unlock_
    // and CHOOSE_CAR_ must match as written, including a trailing underscore. A null constant
    // counts as a mismatch instead of crashing. Being an EXPECT, it does not stop the loop, so one
    // run reports all the wrong words together.
    for (const Word& w : kWords) EXPECT_STREQ(w.constant, w.expected);
}

// Guards the table as a whole where the test above looks at single rows: first that it has the
// full number of rows, then that no two constants carry the same text.
TEST(FirebaseEventTest, TheVocabularyHasOneHundredTwentyFourDistinctWords) {
    // Without the fixed number, a deleted row would go unnoticed, since the loop in the other test
    // would simply check one word fewer. Adding or removing a constant means changing the table,
    // this number and the test's name together.
    EXPECT_EQ(kWords.size(), 124u);
    // Views compare by content. A set of const char* would compare addresses, and two constants
    // with equal text could then pass as different words. The views copy nothing, which is fine
    // because the characters outlive the set.
    std::set<std::string_view> texts;
    // Takes the real constants and not the expected texts, so the check covers what the code would
    // send. Inserting a text that is already there changes nothing: if two constants both held
    // coin, the 124 rows would leave only 123 entries and the comparison below would fail.
    for (const Word& w : kWords) texts.insert(w.constant);
    // Two constants sharing a text would merge two rows of the reports.
    EXPECT_EQ(texts.size(), kWords.size());
}

}  // namespace
