#pragma once

// The game's analytics vocabulary: every event name, parameter name and parameter value, spelt exactly as
// the analytics back end receives them. The reports are built on these texts, so the misspellings stay
// ("zigzac", "possition", "misson", "diamon"): never correct one. Game events go out through the analytics
// service with these names; the currency events through FirebaseLog. A name used as a prefix is marked.
class FirebaseEvent {
  public:
    FirebaseEvent() = delete;

    // Screens, each sent when the screen is entered.
    static constexpr const char* SCREEN_LOADING = "x_screen_loading";
    static constexpr const char* SCREEN_MAIN_CITY = "x_screen_main_city";
    static constexpr const char* SCREEN_MISSION = "x_screen_mission";

    // Mission starts, sent with the level.
    static constexpr const char* LEVEL_RADA_START = "x_level_rada_start";
    static constexpr const char* LEVEL_SHIP_START = "x_level_ship_start";
    static constexpr const char* LEVEL_MEGARAMP_START = "x_level_megaramp_start";
    static constexpr const char* LEVEL_ZIGZAG_START = "x_level_zigzac_start";
    static constexpr const char* LEVEL_ROPEBANK_START = "x_level_ropebank_start";

    // Mission wins, sent with the level.
    static constexpr const char* LEVEL_RADA_WIN = "x_level_rada_win";
    static constexpr const char* LEVEL_SHIP_WIN = "x_level_ship_win";
    static constexpr const char* LEVEL_MEGARAMP_WIN = "x_level_megaramp_win";
    static constexpr const char* LEVEL_ZIGZAG_WIN = "x_level_zigzac_win";
    static constexpr const char* LEVEL_ROPEBANK_WIN = "x_level_ropebank_win";

    // Mission fails, sent with the level and the reason.
    static constexpr const char* LEVEL_RADA_FAIL = "x_level_rada_fail";
    static constexpr const char* LEVEL_SHIP_FAIL = "x_level_ship_fail";
    static constexpr const char* LEVEL_MEGARAMP_FAIL = "x_level_megaramp_fail";
    static constexpr const char* LEVEL_ZIGZAG_FAIL = "x_level_zigzac_fail";
    static constexpr const char* LEVEL_ROPEBANK_FAIL = "x_level_ropebank_fail";

    // The crash popup, sent with the mission.
    static constexpr const char* POPUP_CRASH_SHOW = "x_popup_crash_show";
    static constexpr const char* POPUP_CRASH_MONEY = "x_popup_crash_money";
    static constexpr const char* POPUP_CRASH_VIDEO = "x_popup_crash_video";
    static constexpr const char* POPUP_CRASH_X = "x_popup_crash_x";

    // The traffic fine popup, sent with the level.
    static constexpr const char* POPUP_TRAFFIC_FINE_SHOW = "x_popup_traffic_fine_show";
    static constexpr const char* POPUP_TRAFFIC_FINE_MONEY = "x_popup_traffic_fine_money";
    static constexpr const char* POPUP_TRAFFIC_FINE_VIDEO = "x_popup_traffic_fine_video";
    static constexpr const char* POPUP_TRAFFIC_FINE_X = "x_popup_traffic_fine_x";

    // The mission offer, sent with the mission.
    static constexpr const char* POPUP_MISSION_SHOW = "x_popup_mission_show";
    static constexpr const char* POPUP_MISSION_GIVEUP = "x_popup_mission_giveup";
    static constexpr const char* POPUP_MISSION_ACCEPT = "x_popup_mission_accept";
    static constexpr const char* POPUP_MISSION_AUTOACCEPT = "x_popup_mission_autoaccept";

    // Distance milestones, sent without parameters.
    static constexpr const char* PASSKM_5 = "x_passkm_5";
    static constexpr const char* PASSKM_10 = "x_passkm_10";
    static constexpr const char* PASSKM_15 = "x_passkm_15";
    static constexpr const char* PASSKM_20 = "x_passkm_20";
    static constexpr const char* PASSKM_30 = "x_passkm_30";
    static constexpr const char* PASSKM_40 = "x_passkm_40";

    // Name prefixes and other events.
    static constexpr const char* UNLOCK_CAR =
        "Unlock_";  // followed by the car picture's name; also the daily big gift's parameter
    static constexpr const char* CHOOSE_CAR = "CHOOSE_CAR_";  // followed by the car picture's name
    static constexpr const char* PLAY_START_COUNT =
        "x_play_start_count_";  // followed by the mission start count
    static constexpr const char* CUSTOM = "x_custom";
    static constexpr const char* DAILY_GOAL = "x_daily_goal";
    static constexpr const char* ACHIEVEMENT_DAILY = "x_daily_achievement";
    static constexpr const char* GOAL_DAILY_BIGGIFT = "x_daily_goal_biggift";
    static constexpr const char* COMPLETE_ALPHABET = "x_complete_alphabet";

    // Parameter names.
    static constexpr const char* PARAM_MISSION = "mission";
    static constexpr const char* PARAM_LEVEL = "level";
    static constexpr const char* PARAM_REASON = "reason";
    static constexpr const char* PARAM_TYPE = "type";
    static constexpr const char* PARAM_PASSKM = "passkm";
    static constexpr const char* PARAM_SKIN = "skin";
    static constexpr const char* PARAM_COLOR = "color";
    static constexpr const char* PARAM_TIRE = "tire";
    static constexpr const char* PARAM_RIM = "rim";
    static constexpr const char* PARAM_DISHBRAKE = "dishbrake";
    static constexpr const char* PARAM_SMOKE = "smoke";
    static constexpr const char* PARAM_DESTROY_OBSTACLES = "destroy_obstacles";
    static constexpr const char* PARAM_COLLECTION_COIN = "collection_coin";
    static constexpr const char* PARAM_OPEN = "open";
    static constexpr const char* PARAM_GOAL_COMBO = "goal_combo_";  // followed by the goal-set index
    static constexpr const char* PARAM_EARN_MONEY = "earn_money";
    static constexpr const char* PARAM_SPEND_MONEY = "spend_money";
    static constexpr const char* PARAM_EARN_MONEY_POSITON = "earn_money_possition";
    static constexpr const char* PARAM_SPEND_MONEY_POSITON = "spend_money_possition";

    // Mission names; "main_city" is free roam, and also a currency source.
    static constexpr const char* VALUE_MISSION_SHIP = "ship_mission";
    static constexpr const char* VALUE_MISSION_RADA = "rada_mission";
    static constexpr const char* VALUE_MISSION_MEGARAMP = "megaramp_mission";
    static constexpr const char* VALUE_MISSION_ZIGZAG = "zigzac_mission";
    static constexpr const char* VALUE_MISSION_ROPEBANK = "ropebank_mission";
    static constexpr const char* VALUE_MAIN_CITY = "main_city";

    // Why a mission was lost.
    static constexpr const char* VALUE_TIME_OUT = "time_out";
    static constexpr const char* VALUE_DEAD_ZONE = "dead_zone";
    static constexpr const char* VALUE_CAR_BROKE_MISSION = "car_broke_misson";

    // How an item was unlocked or chosen.
    static constexpr const char* VALUE_KM = "km";
    static constexpr const char* VALUE_COIN = "coin";
    static constexpr const char* VALUE_DIAMON = "diamon";
    static constexpr const char* VALUE_ADS = "ads";
    static constexpr const char* VALUE_FREE = "free";
    static constexpr const char* VALUE_IAP = "IAP";
    static constexpr const char* VALUE_DAILY = "daily";

    // Daily-achievement parameter names; the achievement's level goes under one of them.
    static constexpr const char* VALUE_UPGRADE_CAR = "upgrade_car";
    static constexpr const char* VALUE_CUSTOM_CAR = "custom_car";
    static constexpr const char* VALUE_UNLOCK_CAR = "unlock_car";
    static constexpr const char* VALUE_AIR_TIME = "air_time";
    static constexpr const char* VALUE_USE_NITRO = "use_nitro";

    // Currency sources: earned.
    static constexpr const char* VALUE_X3_COINS = "x3_coins";
    static constexpr const char* VALUE_X6_MAINCITY_COINS = "x6_maincity_coin";
    static constexpr const char* VALUE_X2_DAILY_COIN = "x2_daily_coin";
    static constexpr const char* VALUE_X2_DAILY_GEM = "x2_daily_diamon";
    static constexpr const char* VALUE_COIN_WIN = "win_coin";
    static constexpr const char* VALUE_COIN_DAILYREWARD = "dailyreward_coin";
    static constexpr const char* VALUE_DIAMON_DAILYREWARD = "dailyreward_diamon";
    static constexpr const char* VALUE_FAIL_COIN = "fail_coins";
    static constexpr const char* VALUE_MAIN_CITY_DIAMON = "main_city_diamond";
    static constexpr const char* VALUE_KM_DIAMON = "km_diamond";
    static constexpr const char* VALUE_KM_COIN = "km_coin";
    static constexpr const char* VALUE_FREE_ADS_DIAMOND = "free_ads_diamond";
    static constexpr const char* VALUE_GIFT_DIAMOND = "gift_diamond";
    static constexpr const char* VALUE_GIFT_COIN = "gift_coin";
    static constexpr const char* VALUE_COMMERCIAL_COIN = "commercial_coin";
    static constexpr const char* VALUE_COMMERCIAL_COIN_X2 = "commercial_coin_x2";
    static constexpr const char* VALUE_DESTROY_AICAR = "destroy_aicar";
    static constexpr const char* VALUE_DAILY_GOAL_COIN = "daily_goal_coin";
    static constexpr const char* VALUE_DAILY_GOAL_DIAMON = "daily_goal_diamond";
    static constexpr const char* VALUE_DAILY_ACHIEVEMENT_DIAMON = "daily_achievement_diamond";

    // Currency sources: spent.
    static constexpr const char* VALUE_UNLOCK_CAR_COIN = "unlock_car_coin";
    static constexpr const char* VALUE_UNLOCK_CAR_DIAMON = "unlock_car_diamon";
    static constexpr const char* VALUE_UNLOCK_SKIN_COIN = "unlock_skin_coin";
    static constexpr const char* VALUE_UNLOCK_COLOR_COIN = "unlock_color_coin";
    static constexpr const char* VALUE_UNLOCK_TIRE_COIN = "unlock_tire_coin";
    static constexpr const char* VALUE_UNLOCK_RIM_COIN = "unlock_rim_coin";
    static constexpr const char* VALUE_UNLOCK_DISHBRAKE_COIN = "unlock_dishbrake_coin";
    static constexpr const char* VALUE_UNLOCK_SMOKE_COIN = "unlock_smoke_coin";
    static constexpr const char* VALUE_UNLOCK_SKIN_DIAMON = "unlock_skin_diamond";
    static constexpr const char* VALUE_UNLOCK_COLOR_DIAMON = "unlock_color_diamond";
    static constexpr const char* VALUE_UNLOCK_TIRE_DIAMON = "unlock_tire_diamond";
    static constexpr const char* VALUE_UNLOCK_RIM_DIAMON = "unlock_rim_diamond";
    static constexpr const char* VALUE_UNLOCK_DISHBRAKE_DIAMON = "unlock_dishbrake_diamond";
    static constexpr const char* VALUE_UNLOCK_SMOKE_DIAMON = "unlock_smoke_diamond";
    static constexpr const char* VALUE_UPGRADE_SPEED = "update_speed";
    static constexpr const char* VALUE_UPGRADE_ACCEL = "update_accel";
    static constexpr const char* VALUE_UPGRADE_HANDLING = "update_handling";
    static constexpr const char* VALUE_UPGRADE_NITRO = "update_nitro";
    static constexpr const char* VALUE_FIX_CAR = "fix_car";

    // The five-star wanted level: the source of the coins its burst pays and of the coins its fine takes.
    static constexpr const char* VALUE_WANTED_5_STARS = "wanted_5_stars";
};
