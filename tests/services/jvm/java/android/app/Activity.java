package android.app;

/** The desktop's stand-in for the activity the game runs in on a phone. */
public class Activity {}
