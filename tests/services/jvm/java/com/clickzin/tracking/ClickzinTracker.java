package com.clickzin.tracking;

import android.app.Activity;
import java.io.FileWriter;
import java.io.IOException;
import java.io.UncheckedIOException;

/**
 * The tests' tracker: every call, with its arguments, is one line appended to
 * the file named by CLICKZIN_RECORD. CLICKZIN_FAIL names a method that throws.
 */
public final class ClickzinTracker {
    private static ClickzinTracker instance;

    public static ClickzinTracker getInstance() {
        record("getInstance");
        if (instance == null) instance = new ClickzinTracker();
        return instance;
    }

    public void init(Activity activity, String appCode, String third) {
        record("init " + (activity == null ? "null" : activity.getClass().getName()) + " " + appCode + " "
                + (third == null ? "null" : "\"" + third + "\""));
    }

    public void setCustomerId(String id) {
        record("setCustomerId " + id);
    }

    public void startTracking() {
        record("startTracking");
    }

    private static synchronized void record(String call) {
        String file = System.getenv("CLICKZIN_RECORD");
        if (file != null) {
            try (FileWriter out = new FileWriter(file, true)) {
                out.write(call + "\n");
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        }
        String method = call.split(" ")[0];
        if (method.equals(System.getenv("CLICKZIN_FAIL"))) throw new IllegalStateException(method + " refused");
    }
}
