#pragma once

// The table of the game's stored preferences with fixed keys: one row per key, in accessor order, giving
// the accessor name, the stored key, the kind of value and the value read while the key is absent.
// PlayerPreb expands this table into its accessors, so a key's name, type and default live here only.
//
// Kinds: Int and Float are stored as such; Flag is a yes/no stored as the int 1 or 0, and only a stored 1
// reads true; Date is a local date and time stored as text in the platform's one invariant date form
// (never a device's regional format), read back as "no date" when absent or unreadable.
//
// X(accessor, "key", kind, default)
// clang-format off
#define BIGCITY_PLAYER_PREB_FIXED_KEYS(X)                                                                    \
    X(FirstTimeOpenGame, "FirstTimeOpen", Int, 0)                   /* 1 once first spawned in the city */   \
    X(ShowDaily, "ShowDaily", Int, 0)                               /* 1 after the login reward claim */     \
    X(EndFirstWeek, "EndFirstWeek", Int, 0)                         /* 1 once the first week is over */      \
    X(DailyReward, "DailyReward", Int, 0)                           /* the next daily login reward day */    \
    X(ShopReward, "ShopReward", Int, 0)                             /* free-shop slots claimed */            \
    X(LastDailyClaim, "LastDailyClaim", Date, 0)                    /* last daily login reward claim */      \
    X(TimeClaimShop, "TimeClaimShop", Date, 0)                      /* first claim of the shop chain */     \
    X(FirstCarShow, "FirstCarShow", Int, -1)                        /* car the garage opens on; -1 none */   \
    X(GaraChoose, "Gara", Int, 0)                                   /* the city garage entrance last used */ \
    X(Sound, "Sound", Float, 0.9)                                   /* sound-effect volume, 0 to 1 */        \
    X(Music, "Music", Float, 0.4)                                   /* music volume, 0 to 1 */               \
    X(Quality, "Quality", Int, 2)                                   /* graphics quality level */             \
    X(PassKM, "PassKm", Int, 0)                                     /* last distance milestone shown */      \
    X(TimeShowInterCity, "TimeShowInterCity", Int, 120)             /* s before the first city ad break */   \
    X(TimeShowInterCityNext, "TimeShowInterCityNext", Int, 60)      /* s between later city ad breaks */     \
    X(TimeToShowPopUpMission, "TIME_TO_SHOW_POPUP_MISSON", Int, 60) /* s of HUD before a mission offer */    \
    X(ShowInterUiWin, "SHOW_INTER_UI_WIN", Flag, 0)                 /* interstitial on the win screen */     \
    X(ShowInterUiMissionGiveUp, "SHOW_INTER_UI_MISSION", Flag, 1)   /* interstitial on a declined offer */   \
    X(TimeBreakInterShow, "TIMEBREAK_INTER_SHOW", Int, 3)           /* remote-tuned ad-break value */        \
    X(TimeBreakUiOff, "TIMEBREAK_UI_OFF", Int, 10)                  /* remote-tuned ad-break value */        \
    X(FirstTimeDock, "first_time_dock", Int, 0)                     /* 1 once the dock cut scene played */   \
    X(FirstWanted, "first_time_wanted", Int, 0)                     /* 1 once the police cut scene played */ \
    X(FirstTimeTryCar, "FirstTimeTryCar", Int, 0)                   /* 1 once the first car is chosen */     \
    X(FirstTimeTryCharacter, "FirstTimeTryCharacter", Int, 1)       /* kept; unused */                       \
    X(RemoveAds, "RemoveAds", Int, 0)                               /* 1: rewarded offers skip the ad */     \
    X(MoneyPlayerSpend, "MoneySpend", Int, 0)                       /* kept; unused */                       \
    X(PlayerSession, "PlayerSession", Int, 0)                       /* mission starts counted, up to 10 */   \
    X(CarControl, "CarControl", Int, 0)                             /* steering mode */                      \
    X(DaiLyGoals, "DailyGoals", Int, 0)                             /* today's daily-goal set */             \
    X(TimeDailyGoal, "TimeDailyGoal", Date, 0)                      /* start of the daily-goal period */     \
    X(StartCountTimeDailyGoal, "StartCountTimeDailyGoal", Int, 0)   /* 1 once a goal period was started */   \
    X(GoalComboDone, "GoalComboDone", Int, 0)                       /* sets done; -1 after the big gift */   \
    X(WordNumber, "WordNumber", Int, 0)                             /* the current hidden word */            \
    X(LetterPos, "LetterPos", Int, 0)                               /* kept; the LetterPos family is used */ \
    X(WantedStars, "WantedStar", Int, 0)                            /* current wanted stars, 0 to 5 */       \
    X(ShowUIRate, "SHOW_UI_RATE", Flag, 0)                          /* the review prompt has been offered */ \
    X(VoteCarType, "VOTE_CAR_TYPE", Flag, 0)                        /* kept; unused */                       \
    X(UnlockItemPercent, "unlockitempercent", Float, 0)             /* fill of the win screen's chest */     \
    X(HeadLight, "HeadLight", Int, 2)                               /* headlight mode */                     \
    X(BloomEffect, "BloomEffect", Int, 0)                           /* 1: bloom on */                        \
    X(UsingSet, "UsingSet", Int, 0)                                 /* 1: the driver wears a full set */     \
    X(UsingGlass, "UsingGlasses", Int, 1)                           /* 1: glasses, 0: a mask */              \
    X(TimeBigNative, "TimeBigNative", Int, 150)                     /* kept; unused */                       \
    X(NativeVideo, "NATIVE_VIDEO", Flag, 1)                         /* ad break may show a native video */
// clang-format on
